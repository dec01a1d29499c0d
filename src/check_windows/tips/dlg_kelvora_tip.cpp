#include "check_windows/tips/dlg_kelvora_tip.h"

#include "afx/app.h"
#include "foundation/settings.h"
#include "foundation/text_util.h"
#include "foundation/window_util.h"
#include "kelvora/service.h"
#include "resources/common.h"
#include "resources/look.h"
#include "resources/main_window.h"
#include "resources/module.h"

namespace {

constexpr char kTipEventName[] = "kelvoraTipEvent";
constexpr CSize kPictureSize{96, 96};
constexpr COLORREF kLinkColor = 0x80511C;
constexpr COLORREF kVisitedColor = 0xEE0000;
constexpr int kBandHeight = 50;

void AddLine(CRichStatic& line, std::initializer_list<std::pair<const char*, COLORREF>> pieces, int size) {
    line.Clear();
    for (const auto& [text, color] : pieces)
        line.AddString(text, {color, size, FW_BOLD});
    line.Redarw();
}

void SetUpDetailsLink(CHyperLink& link) {
    link.SetWindowText("查看详情");
    link.SetURL(GetSettings().detailsUrl);
    link.SetColours(kLinkColor, kVisitedColor, CHyperLink::kNoColour);
    link.SetUnderline(TRUE);
}

// Never closed: the user's choice lasts as long as the session.
HANDLE GetTipEvent() {
    static const HANDLE event = [] {
        const HANDLE existing = OpenEventA(EVENT_ALL_ACCESS, FALSE, kTipEventName);
        return existing ? existing : CreateEventA(nullptr, TRUE, FALSE, kTipEventName);
    }();
    return event;
}

}  // namespace

CKelvoraTipBase::CKelvoraTipBase(UINT templateId, CWnd* parent) : CSkinDlgBase(templateId, parent) {
    SetDlgResHandle(GetOwnModuleHandle());
}

void CKelvoraTipBase::Choose(int result) {
    m_result = result;
    EndDialog(IDOK);
}

void CKelvoraTipBase::CloseWindow() {
    m_result = kTipClosed;
    SendMessage(WM_CLOSE);
}

BOOL CKelvoraTipBase::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    DrawBackground(*dc);
    DrawBottomBand(dc, kBandHeight);
    return TRUE;
}

IMPLEMENT_DYNAMIC(CDlgKelvoraTip, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgKelvoraTip, CSkinDlgBase)
    ON_BN_CLICKED(IDC_CHECK_NOW, &CDlgKelvoraTip::OnCheckNow)
    ON_BN_CLICKED(IDC_CALCULATE, &CDlgKelvoraTip::OnCalculate)
    ON_BN_CLICKED(IDC_NO_MORE_TIP, &CDlgKelvoraTip::OnNoMoreTip)
END_MESSAGE_MAP()

void CDlgKelvoraTip::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_TIP_LINE1, m_line1);
    DDX_Control(exchange, IDC_TIP_LINE2, m_line2);
    DDX_Control(exchange, IDC_TIP_LINE3, m_line3);
    DDX_Control(exchange, IDC_CHECK_NOW, m_checkNow);
    DDX_Control(exchange, IDC_CALCULATE, m_calculate);
    DDX_Control(exchange, IDC_TIP_PICTURE, m_picture);
    DDX_Control(exchange, IDC_TIP_DETAILS, m_details);
    DDX_Control(exchange, IDC_NO_MORE_TIP, m_noMoreTipBox);
}

BOOL CDlgKelvoraTip::OnInitDialog() {
    SetWindowText(kCompanyName);
    CSkinDlgBase::OnInitDialog();
    UseCheckBoxLook(m_noMoreTipBox);
    m_picture.SetPicSize(kPictureSize);
    m_picture.LoadIcon(GetOwnModuleHandle(), IDI_PRODUCT);
    constexpr COLORREF kInk = 0x555555, kProduct = 0x187F44;
    AddLine(m_line1, {{"您尚未进行过", kInk}, {"Kelvora", kProduct}, {",", kInk}}, 14);
    AddLine(m_line2, {{"工程模型可能存在错误，", kInk}}, 14);
    AddLine(m_line3, {{"为避免重大损失，建议立即检查！", kInk}}, 14);
    SetUpDetailsLink(m_details);
    UsePlainLook(m_checkNow);
    UsePlainLook(m_calculate);
    return TRUE;
}

IMPLEMENT_DYNAMIC(CDlgLocalKelvoraTip, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgLocalKelvoraTip, CSkinDlgBase)
    ON_BN_CLICKED(IDC_TRY_NOW, &CDlgLocalKelvoraTip::OnTryNow)
    ON_BN_CLICKED(IDC_LOCAL_CHECK, &CDlgLocalKelvoraTip::OnLocalCheck)
END_MESSAGE_MAP()

void CDlgLocalKelvoraTip::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_TIP_LINE1, m_line1);
    DDX_Control(exchange, IDC_TIP_LINE2, m_line2);
    DDX_Control(exchange, IDC_TIP_LINE3, m_line3);
    DDX_Control(exchange, IDC_TIP_LINE4, m_line4);
    DDX_Control(exchange, IDC_TRY_NOW, m_tryNow);
    DDX_Control(exchange, IDC_LOCAL_CHECK, m_localCheck);
    DDX_Control(exchange, IDC_TIP_DETAILS, m_details);
}

BOOL CDlgLocalKelvoraTip::OnInitDialog() {
    SetWindowText(kCompanyName);
    CSkinDlgBase::OnInitDialog();
    m_background = CGdiToolBox::LoadImageFromResource(GetOwnModuleHandle(), IDP_LOCAL_TIP_BACKGROUND);
    constexpr COLORREF kInk = 0x6C6C6C, kProduct = 0x0071E4, kPoint = 0xA2661A;
    AddLine(m_line1, {{"强烈建议使用", kInk}, {"Kelvora", kProduct}, {"!", kInk}}, 20);
    AddLine(m_line2, {{"类型更丰富、更安全；", kPoint}}, 18);
    AddLine(m_line3, {{"定位反查更具体、更详细；", kPoint}}, 18);
    AddLine(m_line4, {{"结果统计更直观...", kPoint}}, 18);
    SetUpDetailsLink(m_details);
    UsePrimaryLook(m_tryNow);
    UsePlainLook(m_localCheck);
    return TRUE;
}

void CDlgLocalKelvoraTip::DrawBackground(CDC& dc) {
    CRect body = GetContentRect();
    body.DeflateRect(kSideBorder, 0, kSideBorder, kBandHeight);
    if (!m_background.IsNull())
        m_background.Draw(dc, body);
}

int ShowTipDialog(int kind) {
    CWnd* parent = GetDialogParent(FALSE);
    if (!parent)
        parent = AfxGetMainWnd();
    const CAutoSetResHandle resources;
    const HANDLE event = GetTipEvent();
    if (event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0)
        return kTipSecondChoice;
    switch (kind) {
    case kTipKelvora: {
        CDlgKelvoraTip tip(parent);
        tip.DoModal();
        if (tip.IsNoMoreTip() && event)
            SetEvent(event);
        return tip.GetResult();
    }
    case kTipLocalKelvora: {
        CDlgLocalKelvoraTip tip(parent);
        tip.DoModal();
        return tip.GetResult();
    }
    default:
        return kTipClosed;
    }
}
