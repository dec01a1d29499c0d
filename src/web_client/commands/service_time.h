#pragma once

#include <ctime>
#include <string>

// Reads a local time as the service writes it, "2014-3-5 8:00:00"; a missing time of day is midnight. A text that is no
// date is logged and leaves `*out` as it was.
void string2time_t(const std::string& text, time_t* out);
