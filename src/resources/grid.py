from artwork import *

for name, upright in (("PLUS", rect(5, 3, 1, 5, DARK_BLUE)), ("MINUS", "")):
    for suffix, face in (("", WHITE), ("_SHADED", LIGHT_BLUE)):
        bitmap(f"IDB_TREE_{name}{suffix}",
               Picture(11, 11, rect(0, 0, 11, 11, face, "#8996a1"), rect(3, 5, 5, 1, DARK_BLUE), upright))
