#pragma once

#include <windows.h>

#include <vector>

#include "afx/cstring.h"

// How the result tree and the search bar call back into the window that owns them, on that window's thread. The window
// outlives its controls, which never delete a director.

// The GUIDs of errors.
using ErrorKeys = std::vector<CString>;

class IErrorSearchDirector {
public:
    // Shows the first match. Answers how many there are.
    virtual int Search(const CString& text) = 0;
    // FALSE at the last match, and at the first.
    virtual BOOL Next() = 0;
    virtual BOOL Prev() = 0;
    // Drops the matches and their highlight.
    virtual void Reset() = 0;

protected:
    ~IErrorSearchDirector() = default;
};

// Records what the tree already shows.
class IResultFileManageDirector {
public:
    virtual void FixErrors(const ErrorKeys& keys) = 0;
    virtual void TrustErrors(const ErrorKeys& keys, BOOL trust) = 0;

protected:
    ~IResultFileManageDirector() = default;
};

class IResetSearchBarDirector {
public:
    virtual void ResetSearchBar() = 0;

protected:
    ~IResetSearchBarDirector() = default;
};

// A maximised window would hide the component that the host is asked to show.
class IRestoreWindowDirector {
public:
    virtual BOOL IsZoomed() const = 0;
    // Maximises the window, or restores it.
    virtual void OnMaxWnd() = 0;

protected:
    ~IRestoreWindowDirector() = default;
};

class IHideIgnoredItemsDirector {
public:
    virtual void HideIgnoredItems(BOOL hide) = 0;

protected:
    ~IHideIgnoredItemsDirector() = default;
};
