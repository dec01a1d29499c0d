from artwork import *

png("IDP_SKIN_BUTTON", button(130, 40))
png("IDP_SKIN_SCROLL_BAR", scroll_bar())
for kind in TITLE_GLYPHS:
    png(f"IDP_SKIN_{kind.upper()}", title_button(kind))

icon("IDI_SKIN_ERROR", Picture(36, 36, circle(18, 18, 17, RED) + stroke("M12 12 24 24M24 12 12 24", WHITE, 3)))
icon("IDI_SKIN_NOTICE", Picture(36, 36, circle(18, 18, 17, AMBER), stroke("M18 9.5V20", WHITE, 3.5), circle(18, 26, 2.1, WHITE)))
