#pragma once

#include <windows.h>

#include <memory>

#include "kelvora/generic_type.h"
#include "net/export.h"

// The kind of tip that reports the findings of a guide check.
constexpr int kGuideTipFindings = 1;

// One tip for the assistant panel. In its texts, <HL> and </HL> (in either case) enclose what is highlighted.
struct GuideTipRecord {
    int kind = kGuideTipFindings;
    std::unique_ptr<NS_TAVRUN_GUIDE::TextListPaneInfo> pane;
    std::unique_ptr<NS_TAVRUN_GUIDE::StrWrapper> resultFile;  // lent to the handler; may be null
    NS_TAVRUN_GUIDE::ITipEventHandler* handler = nullptr;     // not owned; called on the panel's thread
};

namespace NS_TAVRUN_GUIDE {

enum class GuideState { Unavailable = 0, Ready = 1, Busy = 2 };

// The controls of the panel: the list of the tip's items, and the link that ends its text.
constexpr int IDC_GUIDE_ITEMS = 101;
constexpr int IDC_GUIDE_LINK = 102;

// The host's assistant panel, which shows one tip at a time. Only CreatePanel and DestroyPanel are bound to a thread.
class ITavrunGuideMgr {
public:
    // Takes the tip over, in place of the one before. Its maker must close it before the handler goes, and before the
    // library that made the pane is unloaded.
    virtual void ShowTip(GuideTipRecord tip) = 0;
    // For the host: makes the panel, a visible child of `parent`, which the host moves and sizes like any other.
    virtual HWND CreatePanel(HWND parent, const RECT& rect, UINT id) = 0;
    // Deletes the tip if it is of that kind: at once, or when its handler returns if that is being called.
    virtual void CloseTip(int kind) = 0;
    // For the host; the end of the parent does the same.
    virtual void DestroyPanel() = 0;
    // Unavailable without a panel. Busy while a handler is being called, or the host says so.
    virtual GuideState GetState() const = 0;
    // For the host, while it wants no new tips.
    virtual void SetBusy(bool busy) = 0;
    // The panel, or null.
    virtual HWND GetGuideWnd() const = 0;

protected:
    ~ITavrunGuideMgr() = default;
};

class NET_API CTavrunGuideMgrCreator {
public:
    // Never null, and valid until the process ends.
    static ITavrunGuideMgr* GetTavrunGuideMgr();
};

}  // namespace NS_TAVRUN_GUIDE
