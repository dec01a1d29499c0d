#include "check_windows/main/dlg_kelvora_pre.h"

#include <algorithm>

#include "check_windows/main/page_layout.h"
#include "check_windows/range/dlg_check_rang.h"
#include "foundation/file_util.h"
#include "resources/common.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "resources/palette.h"
#include "side_windows/history/dlg_see_history.h"
#include "skin/skin_dialog.h"

namespace {

constexpr COLORREF kDescriptionColor = RGB(60, 140, 7);
constexpr CSize kBoxSize{14, 14};

}  // namespace

bool TakePageKeys(const MSG* message, const std::function<void(const MSG*)>& escape) {
    if (message->message != WM_KEYDOWN)
        return false;
    if (message->wParam == VK_ESCAPE)
        escape(message);
    return message->wParam == VK_RETURN || message->wParam == VK_ESCAPE;
}

IMPLEMENT_DYNAMIC(CDlgKelvoraPre, CQvDlgBase)

BEGIN_MESSAGE_MAP(CDlgKelvoraPre, CQvDlgBase)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_WHOLE_PROJECT, &CDlgKelvoraPre::OnWholeProject)
    ON_BN_CLICKED(IDC_CUSTOM_CHECK, &CDlgKelvoraPre::OnCustom)
    ON_BN_CLICKED(IDC_CURRENT_FLOOR, &CDlgKelvoraPre::CheckCurrentFloor)
    ON_BN_CLICKED(IDC_HISTORY, &CDlgKelvoraPre::OnHistory)
END_MESSAGE_MAP()

CDlgKelvoraPre::CDlgKelvoraPre(IKelvoraHost& host, CKelvoraModel& model, IDlgKelvoraNotify& notify, CWnd* parent)
    : CQvDlgBase(IDD_KELVORA_PRE, parent), m_host(host), m_model(model), m_notify(notify) {
    SetDlgResHandle(GetOwnModuleHandle());
}

CDlgKelvoraPre::~CDlgKelvoraPre() = default;

void CDlgKelvoraPre::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_WHOLE_PROJECT, m_wholeProject);
    DDX_Control(exchange, IDC_CURRENT_FLOOR, m_currentFloor);
    DDX_Control(exchange, IDC_CUSTOM_CHECK, m_custom);
    DDX_Control(exchange, IDC_HISTORY, m_history);
}

BOOL CDlgKelvoraPre::OnInitDialog() {
    CQvDlgBase::OnInitDialog();
    const HINSTANCE module = GetOwnModuleHandle();
    m_wholeProject.SetButtonBitmaps(module, IDP_WHOLE_PROJECT);
    m_currentFloor.SetButtonBitmaps(module, IDP_CURRENT_FLOOR);
    m_custom.SetButtonBitmaps(module, IDP_CUSTOM_CHECK);
    m_history.SetButtonBitmaps(module, IDP_HISTORY);
    RefreshHistoryButton();

    m_typeList = std::make_unique<KelvoraTypeList>(this);
    m_typeList->CreateInFrame(this, IDC_CHECK_LIST, m_listFrame);
    FillTypeList();
    return TRUE;
}

void CDlgKelvoraPre::InitCheck(const std::string& projectKey, const std::vector<DllFileInfo>& modules,
                               const Get_TemplateAndBigCategory_Res& recommended) {
    m_currentFloorName = AskCurrentFloor();
    m_projectKey = projectKey;
    m_modules = modules;
    m_recommended = recommended;
}

void CDlgKelvoraPre::GetStartData(CheckStartData& data) const {
    data = {m_recommended.templateId, m_choices, m_modules, m_floors, m_components};
}

std::vector<CheckingParamInfo> CDlgKelvoraPre::PruneHistory() {
    std::vector<CheckingParamInfo> history = m_model.GetOwnHistory();
    std::erase_if(history, [&](const CheckingParamInfo& entry) {
        if (FileExists(entry.path))
            return false;
        m_model.RemoveHistory(entry.path, false);
        return true;
    });
    return history;
}

void CDlgKelvoraPre::RefreshHistoryButton() {
    m_history.EnableWindow(!PruneHistory().empty());
}

void CDlgKelvoraPre::SetTemplate(const RecommendTemplInfo& applied,
                                 const std::vector<KelvoraBigCategoryInfo>& categories) {
    static_cast<RecommendTemplInfo&>(m_recommended) = applied;
    m_recommended.bigCategories = categories;
    FillTypeList();
    EnableStartButtons(HasCategories());
}

void CDlgKelvoraPre::UpdateStartButtons() {
    EnableStartButtons(HasCategories());
    RefreshHistoryButton();
    const CRect client = GetClientRect();
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CDlgKelvoraPre::EnableStartButtons(bool enable) {
    for (CSkinButton* const button : {&m_currentFloor, &m_wholeProject, &m_custom})
        button->EnableWindow(enable);
}

void CDlgKelvoraPre::FillTypeList() {
    if (!m_typeList || !m_typeList->GetSafeHwnd())
        return;
    m_typeList->ClearAllItem();
    const HINSTANCE module = GetOwnModuleHandle();
    for (int i = 0; i < std::ssize(m_recommended.bigCategories); ++i) {
        const KelvoraBigCategoryInfo& category = m_recommended.bigCategories[i];
        m_typeList->InsertItem(i);
        m_typeList->SetItemData(i, category.bigCategoryId);
        m_typeList->ReplaceSubItemWithCheckBox(i, 0, module, IDB_BOX_TICKED, IDB_BOX_CLEAR, true);
        m_typeList->ReplaceSubItemWithTLText(i, 1, category.bigCategoryName, category.description, false, kInk,
                                             kDescriptionColor);
        m_typeList->RedarwItem(i);
    }
    m_lastCheckState = m_recommended.bigCategories.empty() ? Ticked::None : Ticked::All;
}

CDlgKelvoraPre::Ticked CDlgKelvoraPre::GetCheckState() const {
    int ticked = 0;
    for (int i = 0; i < m_typeList->GetCount(); ++i) {
        const auto* const box = m_typeList->GetSubItem<CQVCheckBoxCtrl>(i, 0);
        ticked += box && box->GetCheck();
    }
    if (ticked == 0)
        return Ticked::None;
    return ticked == m_typeList->GetCount() ? Ticked::All : Ticked::Some;
}

void CDlgKelvoraPre::OnClick(int item, int subItem, CRichListBox*) {
    if (item < 0 || subItem != 0)
        return;
    const Ticked state = GetCheckState();
    if (state == Ticked::None)
        EnableStartButtons(false);
    else if (m_lastCheckState == Ticked::None)
        EnableStartButtons(true);
    m_lastCheckState = state;
}

// The ticked categories first, then the others, each in the list's order.
std::vector<CategoryChoice> CDlgKelvoraPre::CollectChoices() const {
    std::vector<CategoryChoice> ticked, unticked;
    if (m_typeList->GetCount() != std::ssize(m_recommended.bigCategories))
        return {};
    for (int i = 0; i < m_typeList->GetCount(); ++i) {
        if (const auto* const box = m_typeList->GetSubItem<CQVCheckBoxCtrl>(i, 0))
            (box->GetCheck() ? ticked : unticked).push_back({m_recommended.bigCategories[i], box->GetCheck()});
    }
    ticked.insert(ticked.end(), unticked.begin(), unticked.end());
    return ticked;
}

std::string CDlgKelvoraPre::AskCurrentFloor() {
    return AskHostText(m_host, &IKelvoraHost::GetCurrentFloor);
}

void CDlgKelvoraPre::StartWithScope(std::vector<std::string> floors, std::vector<NamedStringList> components) {
    m_choices = CollectChoices();
    m_floors = std::move(floors);
    m_components = std::move(components);
    m_notify.OnStartCheck();
}

void CDlgKelvoraPre::CheckCurrentFloor() {
    CheckScope scope = AskCheckScope(m_host, m_projectKey);
    m_currentFloorName = AskCurrentFloor();
    StartWithScope({m_currentFloorName}, std::move(scope.components));
}

void CDlgKelvoraPre::OnWholeProject() {
    CheckScope scope = AskCheckScope(m_host, m_projectKey);
    StartWithScope(std::move(scope.floors), std::move(scope.components));
}

void CDlgKelvoraPre::OnCustom() {
    const CheckScope scope = AskCheckScope(m_host, m_projectKey);
    m_currentFloorName = AskCurrentFloor();
    const CAutoSetResHandle resources;
    CDlgCheckRang range(this);
    range.SetScope(m_currentFloorName, scope.floors, scope.components);
    const auto lifetime = WatchLifetime();
    if (range.DoModal() != IDOK || lifetime.expired())
        return;
    CheckScope chosen;
    range.GetSelection(chosen.floors, chosen.components);
    StartWithScope(std::move(chosen.floors), std::move(chosen.components));
}

// The user's earlier results, of which the dialog may delete some; the chosen one opens on the run page.
void CDlgKelvoraPre::OnHistory() {
    if (PruneHistory().empty())
        return m_history.EnableWindow(FALSE), void();
    CString chosen;
    const auto lifetime = WatchLifetime();
    {
        const CAutoSetResHandle resources;
        CDlgSeeHistory history(&m_model, this);
        if (history.DoModal() == IDOK)
            chosen = history.GetSelectedFile();
    }
    if (lifetime.expired())
        return;
    RefreshHistoryButton();
    if (!chosen.IsEmpty())
        m_notify.OpenResultFile(chosen);
}

void CDlgKelvoraPre::OnSize(UINT, int, int) {
    Default();
    if (!m_typeList || !m_typeList->GetSafeHwnd())
        return;
    const CRect c = GetClientRect();
    m_currentFloor.MoveWindow({c.left + 20, c.top + 20, c.left + 140, c.top + 55});
    m_wholeProject.MoveWindow({c.left + 160, c.top + 20, c.left + 280, c.top + 55});
    m_custom.MoveWindow({c.left + 300, c.top + 20, c.left + 420, c.top + 55});
    m_history.MoveWindow({c.right - 82, c.top + 25, c.right - 22, c.top + 50});
    m_listFrame.MoveWindow({c.left + kPageListInset, c.top + kPageToolbarHeight, c.right - kPageListInset, c.bottom});
}

BOOL CDlgKelvoraPre::OnEraseBkgnd(CDC* dc) {
    CRect band = GetClientRect();
    band.DeflateRect(CSkinDlgBase::kSideBorder, 0);
    CGdiToolBox::DrawGraduateRect(*dc, {band.left, band.top, band.right, band.top + kPageToolbarHeight}, kBandColors);
    CGdiToolBox::DrawGraduateRect(
        *dc, {band.left, band.top + kPageToolbarHeight, band.right, band.bottom - CSkinDlgBase::kBottomBorder},
        kBandColors);
    return TRUE;
}

BOOL CDlgKelvoraPre::PreTranslateMessage(MSG* message) {
    return TakePageKeys(message, [this](const MSG* key) { m_notify.PostToMainWindow(key); }) ||
           CQvDlgBase::PreTranslateMessage(message);
}
