#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <unordered_map>

class CWnd;

// Which object stands for which window, for all threads. Internal to the class library.
class CHandleMap {
public:
    struct Entry {
        CWnd* object = nullptr;  // null once the object has gone before its window
        WNDPROC superProc = nullptr;
    };

    static CHandleMap& Instance();

    void Attach(HWND window, CWnd& object, WNDPROC superProc);
    // The object goes; the window, if any, keeps its entry until Remove.
    void Detach(CWnd& object);
    // The window goes. Answers the object that it had.
    CWnd* Remove(HWND window);

    Entry Find(HWND window);
    // The window's object, or else a plain wrapper.
    CWnd* Wrap(HWND window);

private:
    std::mutex m_lock;
    std::unordered_map<HWND, Entry> m_attached;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> m_wrappers;
};
