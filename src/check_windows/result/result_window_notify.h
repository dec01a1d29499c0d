#pragma once

// What the result window asks of the window that opened it, on the library's UI thread once it has gone.
class IResultWindowNotify {
public:
    virtual void OnResultWindowBack() = 0;
    virtual void Close() = 0;

protected:
    ~IResultWindowNotify() = default;
};
