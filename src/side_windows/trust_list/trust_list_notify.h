#pragma once

#include <windows.h>

#include <vector>

#include "afx/cstring.h"

// How the trust-list window talks to those around it, on the host's main thread unless a call says otherwise. Neither
// side deletes the other.

// The opener of a trust-list window: the main window or the result window.
class ITrustListCloseNotify {
public:
    // On the library's UI thread, once the window has gone and while its object is still there: the opener may ask it
    // IsListChanged.
    virtual void OnTrustListClosed() = 0;

protected:
    ~ITrustListCloseNotify() = default;
};

// Names of an entry of the rule tree, from its big category down.
using TrustRulePath = std::vector<CString>;

// The owner of a rule tree, which records the user's trust in an entry.
class ITrustRuleDirector {
public:
    // FALSE when there is no such entry.
    virtual BOOL TrustRules(const TrustRulePath& path, BOOL trust) = 0;

protected:
    ~ITrustRuleDirector() = default;
};
