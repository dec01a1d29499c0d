/*
 * Implements a shared name dialog and two dialogs on top of it, one that creates a template and
 * one that renames it. The caller hands over the data before the dialog runs, because OnInitDialog
 * fills the controls from it. Every confirmation ends in the derived OnOK, which checks the name,
 * sends the request to the template model and gives the status to ShowResult. On success the
 * result is kept in a member, for the caller to fetch after IDOK.
 */
#include "side_windows/templates/name_dialogs.h"

#include "models/templates/template_model.h"
#include "resources/templates.h"

namespace {

constexpr int kTitleHeight = 45;
constexpr CSize kEditCorners(4, 4);
constexpr COLORREF kErrorColour = 0x0000FA;
constexpr int kErrorSize = 12;
constexpr COLORREF kNoteColour = RGB(13, 0, 0);

}  // namespace

// The name box.

BEGIN_MESSAGE_MAP(CTempletNameDialog, CSkinDlgBase)
    ON_BN_CLICKED(IDC_NAME_OK, &CTempletNameDialog::OnOK)
    ON_BN_CLICKED(IDC_NAME_CANCEL, &CTempletNameDialog::OnCancel)
    ON_CONTROL(EN_CHANGE, IDC_NAME_EDIT, &CTempletNameDialog::OnNameChanged)
    AFX_ANSWER(WM_QVEDIT_CONFIRM, self.OnOK(); return 0)
END_MESSAGE_MAP()

CTempletNameDialog::CTempletNameDialog(UINT templateId, CWnd* parent) : CSkinDlgBase(templateId, parent) {}

BOOL CTempletNameDialog::OnInitDialog() {
    CSkinDlgBase::OnInitDialog();
    SetTitleHeight(kTitleHeight);
    m_error.SetFontSize(kErrorSize);
    m_error.SetTextColor(kErrorColour);
    m_ok.SetBtnColorTheme(CQvColourButton::kBlueTheme);
    return TRUE;
}

void CTempletNameDialog::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_NAME_ERROR, m_error);
    DDX_Control(exchange, IDC_NAME_OK, m_ok);
    DDX_Control(exchange, IDC_NAME_CANCEL, m_cancel);
}

// Called by the derived OnInitDialog, after the base one. Until then the name box has no window,
// which PreTranslateMessage allows for.
void CTempletNameDialog::CreateNameEdit(const CString& text) {
    m_nameEdit.SetRoundSize(kEditCorners);
    m_nameEdit.SetInnerEdit(std::make_unique<CQvInnerEdit>(), IDC_NAME_INNER_EDIT);
    m_nameEdit.Create("qvEdit", WS_CHILD | WS_VISIBLE | WS_TABSTOP, GetControlRect(IDC_PLACE_NAME), this,
                      IDC_NAME_EDIT);
    m_nameEdit.SetText(text);
    // Typing goes on from the end of the name.
    m_nameEdit.GetInnerEdit().SendMessage(EM_SETSEL, text.GetLength(), text.GetLength());
}

void CTempletNameDialog::ShowError(const CString& text) {
    m_error.SetWindowText(text);
}

// The old message goes first, so an error from an earlier attempt does not stay beside a name that
// now passes.
bool CTempletNameDialog::CheckName() {
    if (!m_error.GetWindowText().IsEmpty())
        ShowError({});
    if (!GetName().IsEmpty())
        return true;
    ShowError("模板名称不能为空！");
    m_nameEdit.GetInnerEdit().SetFocus();
    return false;
}

// Done ends the dialog. Both kinds of taken name give the same message, and any other status
// leaves the dialog open with its error line unchanged.
void CTempletNameDialog::ShowResult(OperateZQTTemplStatus status) {
    using enum OperateZQTTemplStatus;
    if (status == Done)
        EndDialog(IDOK);
    else if (status == NameUsedByBuiltIn || status == NameUsed)
        ShowError("已存在同名模板！");
}

void CTempletNameDialog::OnNameChanged() {
    // The error goes once there is a name again. While the box is empty it stays, as it may be the
    // very message that asks for a name.
    if (!GetName().IsEmpty() && !m_error.GetWindowText().IsEmpty())
        ShowError({});
}

BOOL CTempletNameDialog::PreTranslateMessage(MSG* message) {
    if (!m_focusSet && m_nameEdit.GetSafeHwnd()) {
        if (GetFocus() != m_nameEdit.GetInnerEdit().GetSafeHwnd()) {
            m_nameEdit.GetInnerEdit().SetFocus();
            m_focusSet = true;
        }
        return CSkinDlgBase::PreTranslateMessage(message);
    }
    // Enter confirms here, once: neither the name box nor the dialog's own keyboard sees it again. In an open drop
    // list, which is no child of the dialog, it is the list's.
    const bool ours = message->hwnd == GetSafeHwnd() || IsChild(GetSafeHwnd(), message->hwnd);
    // The test for our own windows comes first, because messages for windows outside the dialog
    // can pass through here too.
    if (ours && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
        OnOK();
        return TRUE;
    }
    return CSkinDlgBase::PreTranslateMessage(message);
}

// New and save as.

BEGIN_MESSAGE_MAP(CDlgZQTNewTemplet, CTempletNameDialog)
    // The ids of the filters follow one another.
    AFX_ENTRY(WM_COMMAND, CBN_SELCHANGE, IDC_TEMPLATE_CATEGORY, IDC_TEMPLATE_CITY,
              self.OnFilterChanged(TempletFilters::LevelOf(LOWORD(w)));
              return 0)
END_MESSAGE_MAP()

CDlgZQTNewTemplet::CDlgZQTNewTemplet(CWnd* parent) : CTempletNameDialog(IDD_NEW_TEMPLATE, parent) {}

// To be called before the dialog runs: OnInitDialog takes the title, the lists and the enabled
// state from these two members.
void CDlgZQTNewTemplet::SetData(const NewTempletData& data, int mode) {
    m_data = data;
    m_mode = mode;
}

void CDlgZQTNewTemplet::DoDataExchange(CDataExchange* exchange) {
    CTempletNameDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_BASE_CAPTION, m_baseCaption);
    DDX_Control(exchange, IDC_BASE_STRUCT_TYPE_CAPTION, m_structTypeCaption);
    DDX_Control(exchange, IDC_BASE_PROVINCE_CAPTION, m_provinceCaption);
    DDX_Control(exchange, IDC_BASE_CITY_CAPTION, m_cityCaption);
    DDX_Control(exchange, IDC_NAME_CAPTION, m_nameCaption);
    DDX_Control(exchange, IDC_BASE_NOTE, m_note);
}

BOOL CDlgZQTNewTemplet::OnInitDialog() {
    CTempletNameDialog::OnInitDialog();
    SetWindowText(m_mode == kNew ? "新建模板" : "另存模板");
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    m_category.Create(nullptr, kStyle, GetControlRect(IDC_PLACE_CATEGORY), this, IDC_TEMPLATE_CATEGORY);
    m_structType.Create(nullptr, kStyle, GetControlRect(IDC_PLACE_STRUCT_TYPE), this, IDC_TEMPLATE_STRUCT_TYPE);
    m_province.Create(nullptr, kStyle, GetControlRect(IDC_PLACE_PROVINCE), this, IDC_TEMPLATE_PROVINCE);
    m_city.Create(nullptr, kStyle, GetControlRect(IDC_PLACE_CITY), this, IDC_TEMPLATE_CITY);
    m_base.Create(nullptr, kStyle, GetControlRect(IDC_PLACE_BASE), this, IDC_BASE_TEMPLATE);
    CreateNameEdit({});
    m_note.Clear();
    m_note.AddString("*", {kErrorColour, 14, FW_NORMAL});
    m_note.AddString("新建模板对应的结构类型、地区与基准模板保持一致", {kNoteColour, 12, FW_NORMAL});
    m_note.Redarw();
    FillAll();
    return TRUE;
}

void CDlgZQTNewTemplet::FillAll() {
    const bool choosing = m_mode == kNew;
    TagListToCombo(m_data.categories, m_category);
    TagListToCombo(m_data.provinces, m_province);
    TagListToCombo(m_data.cities, m_city);
    TagListToCombo(m_data.structTypes, m_structType);
    m_candidates = m_data.templates;
    // Looks the base up by its key to get its index: the third template gives 2. A key that is not
    // in the list gives -1, so no entry is selected and OnOK sends nothing.
    const auto base = std::ranges::find(m_candidates, m_data.baseTemplate, &TemplOverviewItem::key);
    FillBaseCombo(base == m_candidates.end() ? -1 : static_cast<int>(base - m_candidates.begin()));
    // In save-as mode the five boxes are disabled but keep their selection, which OnOK still reads
    // from m_base.
    for (CQvComboBox* combo : {&m_category, &m_province, &m_city, &m_structType, &m_base})
        combo->EnableWindow(choosing);
}

// Entry i of the box is m_candidates[i]. OnOK depends on this, so the box is refilled whenever the
// candidates are replaced.
void CDlgZQTNewTemplet::FillBaseCombo(int selected) {
    m_base.ResetContent();
    for (const TemplOverviewItem& candidate : m_candidates)
        m_base.AddString(candidate.name);
    m_base.SetCurSel(selected);
}

void CDlgZQTNewTemplet::OnFilterChanged(TempletFilters::Level level) {
    // The cascade comes before the search, which reads its filter from the same boxes.
    m_filters.Cascade(level);
    RefreshBaseTemplets();
}

void CDlgZQTNewTemplet::RefreshBaseTemplets() {
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    std::vector<TemplOverviewItem> found;
    // When the search cannot be made or fails, the old candidates and the old box entries both
    // stay, so their indexes still agree.
    if (!model || !model->SearchTemplate(m_filters.Filter(), found, nullptr))
        return;
    // Replaced before the box is filled, since FillBaseCombo reads the member. The first result is
    // preselected, and an empty result selects nothing.
    m_candidates = std::move(found);
    FillBaseCombo(m_candidates.empty() ? -1 : 0);
}

void CDlgZQTNewTemplet::OnOK() {
    if (!CheckName())
        return;
    // A creation needs a base: without one, nothing is sent.
    const int base = m_base.GetCurSel();
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    // An empty selection is -1, and would otherwise be used as an index below.
    if (base < 0 || base >= static_cast<int>(m_candidates.size()) || !model)
        return;
    CreateTemplParam request;
    request.templateName = GetName();
    request.baseTemplate = m_candidates[base].key;
    // The rule changes given to SetData travel with the request, so the new template is the base
    // plus these changes.
    request.ruleChanges = m_data.ruleChanges;
    request.isRepeat = FALSE;
    ShowResult(model->CreateTemplate(request, m_created));
}

// Rename.

CDlgZQTReNameTemplet::CDlgZQTReNameTemplet(CWnd* parent) : CTempletNameDialog(IDD_RENAME_TEMPLATE, parent) {}

// To be called before the dialog runs, which starts with this name in its box.
void CDlgZQTReNameTemplet::SetData(int templateId, const CString& currentName) {
    m_templateId = templateId;
    m_currentName = currentName;
}

void CDlgZQTReNameTemplet::DoDataExchange(CDataExchange* exchange) {
    CTempletNameDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_RENAME_CAPTION, m_caption);
}

BOOL CDlgZQTReNameTemplet::OnInitDialog() {
    CTempletNameDialog::OnInitDialog();
    SetWindowText("重命名模板");
    CreateNameEdit(m_currentName);
    CenterWindow(GetParent());
    return TRUE;
}

void CDlgZQTReNameTemplet::OnOK() {
    if (!CheckName())
        return;
    const CString name = GetName();
    // An unchanged name needs no request. Answering IDCANCEL tells the caller that nothing was
    // renamed, so it does not fetch a new name.
    if (name == m_currentName)
        return EndDialog(IDCANCEL);
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    if (!model)
        return;
    const OperateZQTTemplStatus status = model->RenameTemplate({m_templateId, name});
    // Kept only on success, so after a refused attempt GetNewName does not return the refused
    // name.
    if (status == OperateZQTTemplStatus::Done)
        m_newName = name;
    ShowResult(status);
}
