/*
 * Shows the history as rows with check boxes, and turns the user's choice into a file path or into
 * deletions. OnInitDialog creates the list, copies the model's history into m_history and fills
 * the rows from it. From then on a row index is also the index into m_history, so both must shrink
 * together. Each change of a check box runs UpdateButtons. Opening stores a path and ends the
 * dialog with IDOK; deleting goes through the model and leaves the dialog open.
 */
#include "side_windows/history/dlg_see_history.h"

#include "check/kelvora_model.h"
#include "grid/grid_check_box_item.h"
#include "resources/history.h"
#include "resources/look.h"
#include "resources/module.h"
#include "side_windows/history/history_row.h"
#include "skin/message_box.h"

namespace {

constexpr UINT kListId = 6542;
constexpr int kRowHeight = 46;
constexpr COLORREF kText = 0x66661A;
constexpr int kBottomBandHeight = 50;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgSeeHistory, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgSeeHistory, CSkinDlgBase)
    ON_BN_CLICKED(IDC_HISTORY_DELETE, &CDlgSeeHistory::OnDeleteClicked)
    ON_BN_CLICKED(IDC_HISTORY_OPEN, &CDlgSeeHistory::OnOpenClicked)
    ON_BN_CLICKED(IDC_HISTORY_CANCEL, &CDlgSeeHistory::OnCancelClicked)
END_MESSAGE_MAP()

CDlgSeeHistory::CDlgSeeHistory(CKelvoraModel* model, CWnd* parent)
    : CSkinDlgBase(IDD_SEE_HISTORY, parent), m_model(model) {
    SetDlgResHandle(GetOwnModuleHandle());
}

void CDlgSeeHistory::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_HISTORY_DELETE, m_btnDelete);
    DDX_Control(exchange, IDC_HISTORY_OPEN, m_btnOpen);
    DDX_Control(exchange, IDC_HISTORY_CANCEL, m_btnCancel);
}

BOOL CDlgSeeHistory::OnInitDialog() {
    CSkinDlgBase::OnInitDialog();
    SetWindowText("查看历史");
    for (CRichButton* const button : {&m_btnDelete, &m_btnOpen, &m_btnCancel})
        UsePlainLook(*button);
    CreateHistoryList();
    // Without a model the history stays empty: the list has no rows and both buttons are disabled.
    if (m_model)
        m_history = m_model->GetOwnHistory();
    FillHistoryList(m_history);
    UpdateButtons();
    return TRUE;
}

void CDlgSeeHistory::CreateHistoryList() {
    const CRect place = GetControlRect(IDC_HISTORY_PLACE);
    m_historyList = std::make_unique<CHistoryList>(this);
    m_historyList->SetRowHeight(kRowHeight);
    m_historyList->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, kListId);
    AttachScrollBars(m_scrollWnd, *m_historyList);
    m_scrollWnd.MoveWindow(place);
    // The division rounds down, so the columns never exceed the place: at a width of 401, four
    // columns of 100.
    for (int column = 0; column < kHistoryColumnCount; ++column)
        m_historyList->SetColumnWidth(column, (place.Width() - 1) / kHistoryColumnCount);
    m_historyList->GetColorScheme().text = kText;
}

void CDlgSeeHistory::FillHistoryList(const std::vector<CheckingParamInfo>& history) {
    m_historyList->DeleteAllRows();
    const auto onCheck = [this](BOOL) { UpdateButtons(); };
    for (const CheckingParamInfo& entry : history) {
        const auto row = boost::make_shared<CHistoryRow>();
        // The count is read before the row is added, so the last argument is true just for the
        // first entry.
        row->AddItem(boost::make_shared<CGridCheckBoxItem>(entry.floor, onCheck, m_historyList->GetRowCount() == 0));
        for (const std::string* text : {&entry.component, &entry.category, &entry.time})
            row->AddItem(boost::make_shared<CNoBorderItem>(*text));
        m_historyList->AddRow(row);
    }
    if (m_historyList->GetRowCount() > 0)
        m_historyList->SelectRow(0);
}

bool CDlgSeeHistory::IsChecked(int row) const {
    const auto* const box = m_historyList->GetRow(row)->GetItem<CGridCheckBoxItem>(kFloorColumn);
    return box && box->GetCheck();
}

int CDlgSeeHistory::GetCheckedCount() const {
    int count = 0;
    for (int row = 0; row < m_historyList->GetRowCount(); ++row)
        count += IsChecked(row);
    return count;
}

void CDlgSeeHistory::UpdateButtons() {
    const int checked = GetCheckedCount();
    m_btnOpen.EnableWindow(checked == 1);
    m_btnDelete.EnableWindow(checked >= 1);
}

// Takes the first checked row. With none checked the dialog stays open.
void CDlgSeeHistory::OnOpenClicked() {
    for (int row = 0; row < m_historyList->GetRowCount(); ++row) {
        if (IsChecked(row)) {
            m_selectedFile = m_history[row].path;
            EndDialog(IDOK);
            return;
        }
    }
}

void CDlgSeeHistory::OnRowDblClk(int row) {
    // The index comes from the list, so it is held against m_history before it is used there.
    if (row < 0 || row >= std::ssize(m_history))
        return;
    m_selectedFile = m_history[row].path;
    EndDialog(IDOK);
}

void CDlgSeeHistory::OnDeleteClicked() {
    if (GetCheckedCount() == 0 ||
        QVMessageBox(this, "确定删除已选中的结果文件？", "Varekio", MB_OKCANCEL, MSG_BOX_ICON_TYPE::Notice) != IDOK)
        return;
    // The index moves on only past a row that stays. After a deletion the next row has slid into
    // the same index: with rows 1 and 2 checked, row 1 goes, the old row 2 is now row 1 and is
    // tested next.
    for (int row = 0; row < m_historyList->GetRowCount();) {
        if (!IsChecked(row)) {
            ++row;
            continue;
        }
        if (m_model)
            m_model->RemoveHistory(m_history[row].path, true);
        // Erased after its path has been used, and at the same index as the row below, or later
        // rows would open the wrong files.
        m_history.erase(m_history.begin() + row);
        m_historyList->DeleteRowAt(row, TRUE);
    }
    // The checked rows are gone, so this disables both buttons.
    UpdateButtons();
}

BOOL CDlgSeeHistory::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    DrawBottomBand(dc, kBottomBandHeight);
    return TRUE;
}
