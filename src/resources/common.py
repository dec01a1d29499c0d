from artwork import *

for kind in TITLE_GLYPHS:
    png(f"IDP_TITLE_{kind.upper()}", title_button(kind))

# The title pictures lie on the bar's own gradient: the mark, a line of light and a skyline.
TOWERS = ((8, 20, 22), (32, 26, 40), (62, 18, 30), (84, 30, 56), (118, 22, 36), (144, 28, 48), (176, 20, 26),
          (200, 32, 42), (236, 24, 32), (264, 30, 22))


def title_piece(width, *elements):
    return Picture(width, 80, rect(0, 79, width, 1, WHITE, opacity=0.25), *elements)


png("IDP_TITLE_LEFT", title_piece(80, moved(18, 14, product_mark(WHITE, BLUE), scale=52 / 96)))
png("IDP_TITLE_MIDDLE", title_piece(8))
png("IDP_TITLE_RIGHT", title_piece(300, *(rect(x, 79 - h, w, h, WHITE, opacity=0.1) for x, w, h in TOWERS)))

png("IDP_SCROLL_BAR", scroll_bar())
png("IDP_PLAIN_BUTTON", button(130, 40))
png("IDP_PRIMARY_BUTTON", strip(Picture(130, 40, state) for state in (
    "",
    rect(1, 1, 128, 38, WHITE, opacity=0.15),
    rect(1, 1, 128, 38, INK, opacity=0.12),
    rect(2, 2, 126, 36, "none", WHITE, opacity=0.6),
    rect(0, 0, 130, 40, *DISABLED[:2], radius=1))))

# White is the mask colour of the tree's images, so their faces are all but white.
OFF_WHITE = "#fefefe"
bitmap("IDB_BOX_TICKED", check_box("all"))
bitmap("IDB_BOX_CLEAR", check_box())
bitmap("IDB_TREE_STATES", strip([check_box(None, BORDER, PALE)] +
                                [check_box(mark, face=OFF_WHITE) for mark in (None, "some", "all")]))
bitmap("IDB_CHECK_BOX", strip((check_box(), check_box("all"), check_box(None, BLUE, LIGHT_BLUE),
                               check_box(None, BORDER, PALE))))

icon("IDI_PRODUCT", Picture(96, 96, product_mark(BLUE, WHITE)))
