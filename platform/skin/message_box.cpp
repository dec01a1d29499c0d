#include "skin/message_box.h"

#include <algorithm>
#include <deque>

#include "skin/own_module.h"
#include "skin/pictures.h"
#include "skin/skin_dialog.h"

namespace {

constexpr int kTitleHeight = 36;
constexpr int kBandHeight = 50;
constexpr int kMargin = 22;
constexpr int kGap = 10;
constexpr int kSmallestWidth = 340;
constexpr int kWidestText = 400;
constexpr CSize kIconSize(36, 36);
constexpr CSize kButtonSize(76, 28);
constexpr TextStyle kTextStyle{.height = 13};
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
constexpr UINT kTextId = 0xFFFF;  // as in the system's boxes
constexpr UINT_PTR kOwnerWatchTimer = 1;
constexpr UINT kOwnerWatchMs = 100;

class CMessageText : public CSkinControl {
    void Paint(CDC& dc, const CRect& client) override {
        CGdiToolBox::DrawText(dc, GetWindowText(), client, kTextStyle, kTextFormat);
    }
};

class CMessageBox : public CSkinDlgBase {
public:
    struct Content {
        CString text;
        CString caption;
        MSG_BOX_ICON_TYPE icon;
        std::vector<MSG_BOX_BTN> buttons;
        int defaultId;
        int cancelId;
    };

    explicit CMessageBox(Content content)
        : CSkinDlgBase(0, nullptr), m_content(std::move(content)), m_answer(m_content.cancelId) {}

    int Ask(HWND parent) {
        m_parent = parent;
        DoModalOver(parent);
        return m_answer;
    }

protected:
    DECLARE_MESSAGE_MAP()

private:
    const DLGTEMPLATE* LoadTemplate(UINT) override {
        struct alignas(DWORD) EmptyTemplate {
            DLGTEMPLATE header;
            WORD menu, windowClass, title;
        };
        static const EmptyTemplate layout{{WS_POPUP | WS_SYSMENU, 0, 0, 0, 0, 0, 0}, 0, 0, 0};
        return &layout.header;
    }

    BOOL OnInitDialog() override {
        CSkinDlgBase::OnInitDialog();
        SetTitleHeight(kTitleHeight);
        SetWindowText(m_content.caption);

        CClientDC dc(this);
        const CGdiSelection font(dc, CGdiToolBox::GetFont(kTextStyle));
        const CSize text = dc.MeasureText(m_content.text, kWidestText, kTextFormat);
        const int textLeft = kMargin + kIconSize.cx + kGap;
        const int bodyHeight = std::max(text.cy, kIconSize.cy) + 2 * kMargin;
        const int buttonsWidth = static_cast<int>(m_content.buttons.size()) * (kButtonSize.cx + kGap) - kGap;
        const int width = std::max<int>({kSmallestWidth, textLeft + text.cx + kMargin, buttonsWidth + 2 * kMargin});
        SetWindowPos(nullptr, 0, 0, width, kTitleHeight + bodyHeight + kBandHeight, SWP_NOMOVE | SWP_NOZORDER);
        m_text.Create(m_content.text, WS_VISIBLE, {{textLeft, kTitleHeight + (bodyHeight - text.cy) / 2}, text}, this,
                      kTextId);
        CreateButtons({width - kMargin - buttonsWidth, kTitleHeight + bodyHeight + kGap});
        if (m_parent)
            SetTimer(kOwnerWatchTimer, kOwnerWatchMs);
        return FALSE;
    }

    void CreateButtons(CPoint at) {
        for (const MSG_BOX_BTN& choice : m_content.buttons) {
            CSkinButton& button = m_buttons.emplace_back();
            button.Create(choice.text, WS_VISIBLE | WS_TABSTOP, {at, kButtonSize}, this, choice.id);
            at.x += kButtonSize.cx + kGap;
            if (choice.id == m_content.defaultId)
                button.SetFocus();
        }
    }

    BOOL OnEraseBkgndImpl(CDC* dc, const CRect& client) override {
        CSkinDlgBase::OnEraseBkgndImpl(dc, client);
        DrawBottomBand(dc, kBandHeight);
        const UINT icon = m_content.icon == MSG_BOX_ICON_TYPE::Error ? IDI_SKIN_ERROR : IDI_SKIN_NOTICE;
        CGdiToolBox::DrawIcon(*dc, GetSkinModule(), icon, {{kMargin, kTitleHeight + kMargin}, kIconSize});
        return TRUE;
    }

    // Escape arrives here too, as IDCANCEL.
    void OnChoice(UINT id) {
        if (::GetDlgItem(GetSafeHwnd(), id))
            m_answer = id;
        EndDialog(IDOK);
    }

    // The system does not take another thread's box down with its owner, nor does Wine always keep the box above its
    // owner. When the owner's thread handles the display's exposure of the owner late, as under load after a restore,
    // Wine lifts the owner over every window that covers the exposed part, the box too; and a restore that the owner's
    // thread sends to the display after this thread has shown the box stacks the owner over it on the screen. The box
    // would then be neither seen nor clickable, while its caller waits for an answer.
    void OnTimer(UINT_PTR) {
        if (!IsWindow(m_parent))
            EndDialog(IDCANCEL);
        else if (IsBelowOwner())
            SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    bool IsBelowOwner() const {
        const HWND box = GetSafeHwnd(), owner = ::GetWindow(box, GW_OWNER);
        for (HWND above = ::GetWindow(box, GW_HWNDPREV); owner && above; above = ::GetWindow(above, GW_HWNDPREV)) {
            if (above == owner)
                return true;
        }
        return false;
    }

    const Content m_content;
    int m_answer;
    HWND m_parent = nullptr;
    CMessageText m_text;
    std::deque<CSkinButton> m_buttons;
};

BEGIN_MESSAGE_MAP(CMessageBox, CSkinDlgBase)
    ON_COMMAND_RANGE(IDOK, SC_SIZE - 1, &CMessageBox::OnChoice)
    ON_WM_TIMER()
END_MESSAGE_MAP()

std::vector<MSG_BOX_BTN> StandardButtons(UINT kind) {
    switch (kind & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{"确定", IDOK}, {"取消", IDCANCEL}};
    case MB_YESNOCANCEL:
        return {{"是", IDYES}, {"否", IDNO}, {"取消", IDCANCEL}};
    default:
        return {{"确定", IDOK}};
    }
}

}  // namespace

int QVMessageBox(CWnd* parent, const CString& text, const CString& caption, UINT buttons, MSG_BOX_ICON_TYPE icon) {
    return QVMessageBoxOver(SafeHwnd(parent), text, caption, buttons, icon);
}

int QVMessageBoxOver(HWND parent, const CString& text, const CString& caption, UINT buttons, MSG_BOX_ICON_TYPE icon) {
    const std::vector<MSG_BOX_BTN> choices = StandardButtons(buttons);
    return CMessageBox({text, caption, icon, choices, choices.front().id, choices.back().id}).Ask(parent);
}

int QVMulBtnMessageBox(CWnd* parent, const CString& text, const CString& caption,
                       const std::vector<MSG_BOX_BTN>& buttons, int defaultId, int cancelId) {
    return CMessageBox({text, caption, MSG_BOX_ICON_TYPE::Notice, buttons, defaultId, cancelId}).Ask(SafeHwnd(parent));
}
