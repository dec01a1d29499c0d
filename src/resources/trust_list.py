from artwork import *

# The band behind the tabs, on which their rounded corners lie.
BAND = "#c8e6f0"


def tab(face, border):
    return Picture(116, 30, rect(0, 2, 116, 34, face, border, 3))


bitmap("IDB_TRUST_TAB", tab("#e6f2f8", "#9fc3d8"), BAND)
bitmap("IDB_TRUST_TAB_SELECTED", tab(WHITE, BLUE), BAND)
