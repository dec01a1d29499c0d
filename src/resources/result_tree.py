from artwork import *

SHIELD = "M12 3.5l7 2.3v5.5c0 4.4-2.8 7.5-7 9.4-4.2-1.9-7-5-7-9.4V5.8z"
png("IDP_TRUSTED", Picture(24, 24, shape(SHIELD, GREEN), stroke("M8.7 12l2.4 2.5 4.3-5", WHITE, 1.8)))
png("IDP_NOT_TRUSTED", Picture(24, 24, shape(SHIELD, WHITE), stroke(SHIELD, "#7d8a95", 1.2),
                               stroke("M9 11.5h6M12 8.5v6", DARK_BLUE, 1.4)))
