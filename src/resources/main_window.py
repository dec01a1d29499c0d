from artwork import *

# Glyphs of GLYPH_SIZE, drawn in the button's ink.
def building(ink):
    return rect(3, 2, 10, 13, "none", ink) + stroke("M6 5.5h1M9 5.5h1M6 8.5h1M9 8.5h1M7 15v-3h2v3", ink, 1.3)


def floor(ink):
    return stroke("M2 6l6-3 6 3-6 3z", ink, 1.3) + stroke("M2 10l6 3 6-3", ink, 1.3)


def sliders(ink):
    return (stroke("M2 4h12M2 8h12M2 12h12", ink, 1.3) + circle(5, 4, 1.8, WHITE, ink, 1.3) +
            circle(11, 8, 1.8, WHITE, ink, 1.3) + circle(7, 12, 1.8, WHITE, ink, 1.3))


def clock(ink):
    return circle(8, 8, 6, "none", ink, 1.3) + stroke("M8 4.5V8l2.5 1.5", ink, 1.3)


def pause(ink):
    return rect(4, 3, 3, 10, ink, radius=1) + rect(9, 3, 3, 10, ink, radius=1)


def play(ink):
    return shape("M5 3l8 5-8 5z", ink)


def cross(ink):
    return stroke("M4.5 4.5l7 7M11.5 4.5l-7 7", ink, 1.6)


def refresh(ink):
    return stroke("M13 8a5 5 0 1 1-1.5-3.6", ink, 1.5) + shape("M13.5 1.5v4.5H9z", ink)


def magnifier(ink):
    return circle(7, 7, 4.2, "none", ink, 1.5) + stroke("M10.2 10.2l3.6 3.6", ink, 1.8)


png("IDP_WHOLE_PROJECT", button(120, 35, "全工程检查", building, ACCENT))
png("IDP_CURRENT_FLOOR", button(120, 35, "当前层检查", floor))
png("IDP_CUSTOM_CHECK", button(120, 35, "自定义检查", sliders))
png("IDP_HISTORY", button(60, 25, "查看历史"))
png("IDP_PAUSE_CHECK", button(60, 25, "暂停", pause))
png("IDP_CONTINUE_CHECK", button(60, 25, "继续", play, ACCENT))
png("IDP_CANCEL_CHECK", button(60, 25, "取消", cross))
png("IDP_RECHECK", button(100, 35, "重新检查", refresh, ACCENT))

# The template button lies in the title bar; the button draws the template's name on it. Disabled, its face is solid so
# that the name, greyed, still reads whatever the title bar has beneath it.
png("IDP_TEMPLATE_BUTTON", strip(Picture(140, 25, face) for face in (
    rect(0, 0, 140, 25, WHITE, "#9cc8e6", 3, opacity=0.92),
    rect(0, 0, 140, 25, WHITE, WHITE, 3),
    rect(0, 0, 140, 25, LIGHT_BLUE, WHITE, 3),
    rect(0, 0, 140, 25, WHITE, DARK_BLUE, 3),
    rect(0, 0, 140, 25, PALE, "#cdd3d8", 3))))


# A split button: the caption, and at the right a part of 22 pixels that opens the menu. After the five states come the
# right part under the mouse and the menu open.
def menu_button(caption):
    width, height, part = 140, 35, 22
    arrow = lambda ink: stroke(f"M{width - 15} 16l4 4 4-4", ink, 1.5)
    divider = lambda ink: rect(width - part, 7, 1, height - 14, ink, opacity=0.35)

    def state(colours, lit=None):
        face = button_face(width, height, colours, caption, magnifier, 12, part)
        extra = rect(width - part, 1, part - 1, height - 2, lit, opacity=0.18) if lit else ""
        return Picture(width, height, face.body, extra, divider(colours[2]), arrow(colours[2]))

    return strip([state(c) for c in PLAIN] + [state(PLAIN[1], DARK_BLUE), state(PLAIN[2], INK)])


png("IDP_VIEW_ALL_ERRORS", menu_button("查看全部错误"))
png("IDP_VIEW_CERTAIN_ERRORS", menu_button("查看确定错误"))
png("IDP_VIEW_SUSPECTED_ERRORS", menu_button("查看疑似错误"))
png("IDP_VIEW_REMINDERS", menu_button("查看提醒信息"))


# The states of a category, 64 pixels square.
def badge(colour, *marks):
    return Picture(64, 64, circle(32, 32, 27, colour), circle(32, 32, 27, "none", WHITE, 2, opacity=0.6), *marks)


icon("IDI_CATEGORY_CLEAN", badge(GREEN, stroke("M20 33l8 8 16-18", WHITE, 5)))
icon("IDI_CATEGORY_FINDINGS", badge(RED, stroke("M32 18v17", WHITE, 5.5), circle(32, 45, 3.2, WHITE)))
icon("IDI_CATEGORY_WAITING", badge("#8fa3b3", circle(32, 32, 14, "none", WHITE, 3.5),
                                   stroke("M32 24v9l6 4", WHITE, 3.5)))
icon("IDI_CATEGORY_PAUSED", badge(AMBER, rect(23, 20, 6, 24, WHITE, radius=2), rect(35, 20, 6, 24, WHITE, radius=2)))
icon("IDI_CATEGORY_UNCHOSEN", Picture(64, 64, circle(32, 32, 26, PALE, "#c3cbd1", 2), stroke("M22 32h20", GREY, 4.5)))

# On the card of a row, and on the strip of the progress tool bar.
gif("IDG_CATEGORY_RUNNING", spinner(64, BLUE, moved(20, 20, magnifier(DARK_BLUE), scale=1.5)), "#d2eefe")
gif("IDG_CHECK_RUNNING", spinner(64, BLUE, moved(14, 14, product_mark(BLUE, WHITE), scale=36 / 96)), "#e9eaed")
gif("IDG_CHECK_PAUSED", [Picture(64, 64, circle(32, 32, 23, "none", AMBER, 3),
                                 moved(14, 14, product_mark("#b9c3cb", WHITE), scale=36 / 96))], "#e9eaed")

# The bar's text is white over the bar and ink over the track and the disabled bar, so each must be dark or light enough.
bitmap("IDB_PROGRESS_BAR", strip((
    Picture(40, 16, rect(0, 0, 40, 16, "#f3f5f7", BORDER, 3)),
    Picture(40, 16, rect(0, 0, 40, 16, DARK_BLUE, "#185a88", 3), rect(1, 1, 38, 6, WHITE, opacity=0.08)),
    Picture(40, 16, rect(0, 0, 40, 16, "#c3cbd1", "#a9b3bb", 3)))), "#e9eaed")


# Behind the recommendation: a calm sky over a town, and the product's mark.
def background():
    towers = "".join(rect(x, 235 - h, w, h, WHITE, opacity=0.55) for x, w, h in (
        (0, 34, 40), (38, 22, 64), (64, 40, 52), (108, 26, 84), (138, 46, 60), (190, 30, 96), (224, 42, 70),
        (270, 24, 58), (298, 48, 88), (350, 28, 62), (382, 46, 76)))
    return Picture(428, 235, '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
                   '<stop offset="0" stop-color="#eaf5fc"/><stop offset="1" stop-color="#c9e4f5"/></linearGradient>'
                   '</defs>', rect(0, 0, 428, 235, "url(#sky)"), towers,
                   circle(64, 88, 52, WHITE, opacity=0.7), moved(26, 50, product_mark(BLUE, WHITE), scale=76 / 96))


png("IDP_LOCAL_TIP_BACKGROUND", background())
