from artwork import *

# The buttons of the overview band carry their captions, as their template's are empty.
for name, caption in (("BACK", "返回"), ("SORT", "排序"), ("COLLAPSE", "折叠"), ("EXPAND", "展开")):
    png(f"IDP_RESULT_{name}", button(28, 28, caption, size=11))
# Its caption is the button's own text, for beside it stands the number of trusted entries.
png("IDP_RESULT_TRUST_LIST", button(56, 28))

png("IDP_SEARCH_ICON", Picture(13, 13, circle(5.5, 5.5, 4, "none", "#7d8a95", 1.6),
                                stroke("M8.6 8.6l3.2 3.2", "#7d8a95", 1.8)))


def marching_dots(width, height, count=7, frames=14):
    """A row of dots that a light runs along, for a wait of unknown length."""
    gap = width / count

    def frame(step):
        lit = step * count / frames
        dots = (circle(gap * (i + 0.5), height / 2, height * 0.3, BLUE,
                       opacity=max(0.2, 1 - min(abs(i - lit), count - abs(i - lit)) * 0.3)) for i in range(count))
        return Picture(width, height, *dots)

    return [frame(step) for step in range(frames)]


# On the box's background, 0xDFDCDC as COLORREF.
gif("IDG_LOADING", marching_dots(140, 14), "#dcdcdf")


def radio(chosen, border="#8996a1", face=WHITE):
    dot = circle(7, 7, 3, BLUE) if chosen else ""
    return Picture(14, 14, circle(7, 7, 6.2, face, border, 1.2), dot)


bitmap("IDB_SORT_PRESET", strip((radio(False), radio(True), radio(False, BLUE, LIGHT_BLUE))))

# A level of the sort preview: a bar with its groups under it.
icon("IDI_SORT_LEVEL", Picture(16, 16, rect(1, 2, 14, 4, BLUE, radius=1), rect(4, 8, 11, 2, DARK_BLUE),
                               rect(4, 12, 11, 2, DARK_BLUE)))
