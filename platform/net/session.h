#pragma once

#include <mutex>

#include "afx/cstring.h"

// Private to the network library: whom it talks to and as whom. Any thread may use it.
class CSession {
public:
    struct State {
        CString baseAddress;
        CString publicKey;
        CString user;
        CString id;  // empty when nobody is logged on
    };

    static CSession& Instance();

    State Get() const;
    void SetBaseAddress(const CString& address);
    void SetPublicKey(const CString& modulus);
    // False when that is the user already.
    bool SetUser(const CString& user);
    // Begins a new session for the same user. False when nobody is logged on.
    bool Activate();

private:
    CSession();

    mutable std::mutex m_lock;
    State m_state;
};

// The path of a file beside this library.
CString InstallationFile(const char* name);
