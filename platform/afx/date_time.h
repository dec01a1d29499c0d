#pragma once

#include <windows.h>

#include "afx/cstring.h"
#include "afx/export.h"

// A local date and time as days since 30 December 1899, the time of day being the fraction.
class AFX_API COleDateTime {
public:
    enum DateTimeStatus { valid, invalid };

    // Invalid, with the value 0.
    COleDateTime() = default;
    // Invalid when there is no such date or time.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    static COleDateTime GetCurrentTime();

    // Reads the text in the user's locale; a text that is no date leaves the value invalid and 0.
    bool ParseDateTime(const char* text);

    DateTimeStatus GetStatus() const { return m_status; }
    double GetValue() const { return m_value; }

    // As strftime; empty when invalid.
    CString Format(const char* format) const;

    friend bool operator<(const COleDateTime& a, const COleDateTime& b) { return a.m_value < b.m_value; }

private:
    double m_value = 0;
    DateTimeStatus m_status = invalid;
};
