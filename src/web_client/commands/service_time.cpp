#include "web_client/commands/service_time.h"

#include <cstdio>

#include "afx/date_time.h"
#include "foundation/log.h"

void string2time_t(const std::string& text, time_t* out) {
    constexpr int kFirstYear = 1900;
    int year = 0;
    int month = 0;
    std::tm parts{};
    std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &parts.tm_mday, &parts.tm_hour, &parts.tm_min,
                &parts.tm_sec);

    // Asked first, because mktime would turn 31 April into 1 May.
    const COleDateTime date(year, month, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    time_t time = -1;
    if (date.GetStatus() == COleDateTime::valid) {
        parts.tm_year = year - kFirstYear;
        parts.tm_mon = month - 1;
        parts.tm_isdst = -1;
        time = std::mktime(&parts);
    }
    if (time == -1)
        CLog4C::LogException("[EXCEPTION] : exception when string2time_t(%s).", text);
    else
        *out = time;
}
