from artwork import *

# The triangles of a category row, 10 pixels square.
icon("IDI_CATEGORY_EXPANDED", Picture(10, 10, shape("M1 7.5L5 2.5L9 7.5z", DARK_BLUE)))
icon("IDI_CATEGORY_COLLAPSED", Picture(10, 10, shape("M1 2.5L9 2.5L5 7.5z", DARK_BLUE)))


def rule_button(caption, chevrons):
    return Picture(49, 16, rect(0, 0, 49, 16, LIGHT_BLUE, "#9cc6e4", 3), text(17, 8, caption, DARK_BLUE, 11),
                   stroke(chevrons, DARK_BLUE, 1.2))


# The buttons that open and close a rule's table: the word, and a double chevron.
icon("IDI_RULE_EXPAND", rule_button("展开", "M35 4.5l3 2.5 3-2.5M35 8.5l3 2.5 3-2.5"))
icon("IDI_RULE_COLLAPSE", rule_button("收起", "M35 7l3-2.5 3 2.5M35 11l3-2.5 3 2.5"))
icon("IDI_RULE_NEW", Picture(22, 9, rect(0, 0, 22, 9, AMBER, radius=2),
                             text(11, 4.5, "NEW", WHITE, 7)))
