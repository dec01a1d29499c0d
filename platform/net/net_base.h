#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "afx/cstring.h"
#include "net/export.h"

class IUserAndPwdChangeNotify {
public:
    virtual ~IUserAndPwdChangeNotify() = default;
    // Called on the thread that changed the user, once the new one is current.
    virtual bool OnLogonChanged() = 0;
};

// A web link that the installation supplies.
struct QVLinkInfo {
    std::string text;
    std::string address;
};

constexpr int kLinkTemplateHelp = 11;

// The radix of the service's signatures.
constexpr int kHexSignature = 16;

// The installation's account and services, for any thread.
//
// Base address, user and public key start as BaseAddress, User and PublicKey of the section [VarekNet] in VarekNet.ini,
// beside this library. Without them: a service on port 8080 of this computer, the Windows user, and no key.
class NET_API CNetBase {
public:
    CNetBase() = delete;

    // For the host.

    // Makes the calling thread, which must serve its messages, the one that DispatchProc2MainThread means.
    static BOOL InitMainThread();
    // Such as "http://127.0.0.1:8080/". With an empty one, commands go to their own default addresses.
    static void SetBaseAddress(const CString& address);
    // The modulus of the service's RSA key in hexadecimal; the exponent is 65537.
    static void SetPublicKey(const CString& modulus);
    // Empty for nobody. A change begins a new session and tells the account observers.
    static void SetCurUserName(const CString& name);

    // For the libraries that it loads.

    static CString GetCurUserName();
    // The product version of the host's executable; "0.0.0.0" when it has none.
    static CString GetProductFullVer();

    // The text that the service signed; empty unless the signature is valid under the public key.
    static std::string RSADecypt(const std::string& signature, int radix = kHexSignature);

    static void AddAccountChangeObserver(IUserAndPwdChangeNotify* observer);
    // Waits for a notification that another thread is giving.
    static void DelAccountChangeObserver(IUserAndPwdChangeNotify* observer);

    // Queues the call for the main thread, which runs it also inside modal loops, and returns at once. FALSE when it
    // will never run, because there is no main thread.
    static BOOL DispatchProc2MainThread(std::function<void()> call);

    // Empty texts for an unknown id.
    static QVLinkInfo GetQVLinkInfo(int linkId);
    // Adds a line to function_use.log, beside this library.
    static BOOL WriteLocalFunctionUseLog(const CString& functionName);
};
