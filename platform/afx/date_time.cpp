#include "afx/date_time.h"

#include <oleauto.h>

#include <ctime>

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    for (const int field : {year, month, day, hour, minute, second}) {
        if (field < 0 || field > MAXWORD)
            return;
    }
    SYSTEMTIME time{WORD(year), WORD(month), 0, WORD(day), WORD(hour), WORD(minute), WORD(second), 0};
    FILETIME checked;  // unlike the conversion after it, this one refuses 30 February
    if (SystemTimeToFileTime(&time, &checked) && SystemTimeToVariantTime(&time, &m_value))
        m_status = valid;
}

COleDateTime COleDateTime::GetCurrentTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

bool COleDateTime::ParseDateTime(const char* text) {
    *this = COleDateTime();
    DATE value;
    if (FAILED(VarDateFromStr(CString(text).ToWide().data(), LOCALE_USER_DEFAULT, 0, &value)))
        return false;
    m_value = value;
    m_status = valid;
    return true;
}

CString COleDateTime::Format(const char* format) const {
    SYSTEMTIME time;
    if (m_status != valid || !VariantTimeToSystemTime(m_value, &time))
        return {};
    const std::tm fields{time.wSecond,      time.wMinute,    time.wHour, time.wDay, time.wMonth - 1,
                         time.wYear - 1900, time.wDayOfWeek, 0,          0};
    char text[128];
    return CString(std::string_view(text, std::strftime(text, sizeof text, format, &fields)));
}
