/*
 * Shows template rules as a tree of categories, rules and table rows, lets values be edited in
 * place, and reports what differs from a baseline. LoadCategories inserts the category rows; rules
 * and their tables are added beneath them by later calls. One edit and one drop list serve the
 * cells in turn, and CloseInnerEditor writes typed text back, so it must run before rows are read
 * or deleted. Painting collects where embedded windows belong, and they are moved afterwards. The
 * change methods read states from the rows and leave the comparison to m_baseline.
 */
#include "side_windows/templates/rule_tree/complex_tree.h"

#include <windows.h>

#include <algorithm>

#include "foundation/rule_pic_manager.h"
#include "foundation/window_util.h"
#include "resources/common.h"
#include "resources/module.h"
#include "resources/templates.h"
#include "result_tree/grid_proof_item.h"
#include "skin/mem_dc.h"

namespace {

constexpr UINT_PTR kPreviewTimer = 12000;
constexpr UINT kPreviewDelayMs = 600;
constexpr int kPreviewOffset = 20;
constexpr int kDropListGap = 2;
constexpr int kDropListMaxHeight = 200;
constexpr int kStateImageSize = 14;
constexpr int kLargestScopeRows = 6;
constexpr int kValueFontHeight = 12;
constexpr COLORREF kMaskColour = RGB(255, 255, 255);
constexpr char kPictureExtension[] = ".jpg";
constexpr char kAllComponents[] = "所有构件";

// Shared by the scope trees of the process, so that their ids differ.
UINT g_nextScopeTreeId = IDC_FIRST_SCOPE_TREE;

// The file is named after the picture's hash: md5 "ab12" gives "ab12.jpg". Preview and full screen
// thus ask for the same file.
CString PictureFile(const TemplRulePicture& picture) {
    return picture.md5 + kPictureExtension;
}

// Accepts null, so that the result of a failed cast can be passed straight in.
bool IsRule(const QvCTBaseItem* item) {
    return item && (item->GetKind() == RuleTreeKind::Rule || item->GetKind() == RuleTreeKind::TableOwner);
}

}  // namespace

BEGIN_MESSAGE_MAP(CQvComplexTree, CQvTreeCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_CTLCOLOREDIT, &CQvComplexTree::OnEditColor)
END_MESSAGE_MAP()

CQvComplexTree::CQvComplexTree() = default;

CQvComplexTree::~CQvComplexTree() {
    m_embeddedNow.clear();
    m_embeddedBefore.clear();
}

BOOL CQvComplexTree::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    // WS_CLIPCHILDREN keeps the tree's painting out of its embedded windows, and TVS_NONEVENHEIGHT
    // allows rows of odd height.
    return CTreeCtrl::Create(style | WS_CLIPCHILDREN | TVS_NOHSCROLL | TVS_NONEVENHEIGHT, rect, parent, id);
}

int CQvComplexTree::OnCreate(CREATESTRUCTA* create) {
    const int result = CWnd::OnCreate(create);
    m_edit = std::make_unique<QvCTInnerEdit>();
    m_edit->Create(CRect(), this, IDC_RULE_VALUE_EDIT);
    m_edit->SetBkColor(kRuleTreePaper);
    m_edit->SetLogFont(InnerEditFont(kValueFontHeight));
    m_edit->ShowWindow(SW_HIDE);

    m_list = std::make_unique<QVCTInnerList>();
    m_listOwner.SetChildList(m_list.get());
    // The list gets a window only if its owner has one. ShowDropList therefore tests the list's
    // handle before it uses it.
    if (m_listOwner.Create(this)) {
        m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, CRect(),
                       &m_listOwner, IDC_RULE_DROP_LIST);
        m_list->SetNotify(this);
    }
    m_pictureTip.SetParentWnd(this);

    // A null module stands for the executable.
    const HMODULE module = GetOwnModuleHandle() ? GetOwnModuleHandle() : GetModuleHandleA(nullptr);
    if (CBitmap states; states.Attach(static_cast<HBITMAP>(
            LoadImageA(module, MAKEINTRESOURCEA(IDB_TREE_STATES), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))) {
        m_stateImages.Create(kStateImageSize, kStateImageSize, ILC_COLOR32 | ILC_MASK, 1, 1);
        m_stateImages.Add(states, kMaskColour);
    }
    return result;
}

void CQvComplexTree::OnDestroy() {
    // The edit is closed while the rows still exist, because closing writes the typed text into
    // one of them. The list loses its listener before the windows go.
    CloseInnerEditor();
    HidePicturePreview();
    m_list->SetNotify(nullptr);
    Default();
    m_embeddedNow.clear();
    m_embeddedBefore.clear();
    if (m_pictureTip.GetSafeHwnd())
        m_pictureTip.DestroyWindow();
}

LRESULT CQvComplexTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler inside the base call may delete the tree. After it, members are touched only if
    // the object still lives.
    const auto alive = WatchLifetime();
    const LRESULT result = CQvTreeCtrl::WindowProc(message, wParam, lParam);
    // What moves or hides the cell ends its edit, which keeps what was typed.
    if (!alive.expired() &&
        (message == WM_SIZE || message == WM_HSCROLL || message == WM_VSCROLL || message == WM_DESTROY))
        CloseInnerEditor();
    return result;
}

LRESULT CQvComplexTree::OnEditColor(WPARAM dc, LPARAM edit) {
    // Only the value edit colours itself here; other edits get the default answer.
    if (m_edit && reinterpret_cast<HWND>(edit) == m_edit->GetSafeHwnd())
        return reinterpret_cast<LRESULT>(m_edit->CtlColor(reinterpret_cast<HDC>(dc)));
    return Default();
}

void CQvComplexTree::DrawStateImage(CDC& dc, CPoint at, CheckImage image) const {
    m_stateImages.Draw(dc, static_cast<int>(image), at);
}

// Loading.

void CQvComplexTree::LoadCategories(const std::vector<TemplBigCategoryItem>& categories) {
    m_categories = categories;
    // The baseline starts from the same data as the rows, so changes are counted from this load
    // on.
    m_baseline.Reset(categories);
    SetRedraw(FALSE);
    DeleteAllItems();
    for (const TemplBigCategoryItem& category : categories) {
        auto row = std::make_unique<QvCTRootItem>(category.name);
        QvCTRootItem& root = *row;
        // Only the category's own row is inserted here, so the expand box has to be decided from
        // the data: the row has no children yet.
        root.SetHasExpandBox(!category.rules.empty());
        if (!InsertItem(std::move(row), category.name))
            continue;
        const auto ticked =
            std::ranges::count_if(category.rules, [](const TemplRuleItem& rule) { return rule.isChecked != FALSE; });
        // Two of three rules ticked gives Some, three of three gives All. Zero is tested first, so
        // a category without rules shows None and not All.
        root.SetCheckState(ticked == 0                                          ? CheckImage::None
                           : ticked == static_cast<long>(category.rules.size()) ? CheckImage::All
                                                                                : CheckImage::Some,
                           FALSE);
    }
    SetRedraw(TRUE);
    RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQvComplexTree::UpdateCategories(const std::vector<TemplBigCategoryItem>& categories,
                                      const std::vector<TemplRuleChange>* changes) {
    // The rows on screen are not rebuilt. The new data serves categories whose rules are inserted
    // later, and the baseline moves only when changes are given.
    m_categories = categories;
    if (changes)
        CommitChanges(*changes);
}

BOOL CQvComplexTree::LoadCategoryRules(HTREEITEM category, const CString& name) {
    // The category is found by its name, and the first match wins, so two categories of the same
    // name would both get the rules of the first.
    const auto found =
        std::ranges::find_if(m_categories, [&](const TemplBigCategoryItem& item) { return item.name == name; });
    if (found == m_categories.end())
        return FALSE;
    for (const TemplRuleItem& rule : found->rules) {
        // A rule with neither components nor parameters has nothing to put in a table and becomes
        // a plain leaf. BuildTable refuses on the same condition.
        if (rule.components.empty() && rule.params.empty())
            InsertItem(std::make_unique<QvCTLeafItem>(rule), rule.ruleName, category);
        else
            InsertItem(std::make_unique<QvCTTableOwnerItem>(rule), rule.ruleName, category);
    }
    return TRUE;
}

BOOL CQvComplexTree::BuildTable(QvCTTableOwnerItem& owner, const TemplRuleItem& rule) {
    if (rule.components.empty() && rule.params.empty())
        return FALSE;
    // Components decide the kind of table: with them the scope tree takes column 0 and the
    // parameters column 1, without them the parameters stand in column 0. ValidateValues relies on
    // these columns.
    rule.components.empty() ? BuildConditionTable(owner, rule) : BuildScopeTable(owner, rule);
    return TRUE;
}

namespace {

CTCellInfo ParamCell(const TemplParamInfo& param, int column) {
    CTCellInfo cell;
    cell.type = param.allowSelect ? CTCellInfo::kCheck : CTCellInfo::kText;
    cell.hasCheckBox = param.allowSelect;
    // A parameter that cannot be selected always counts as unticked here, whatever was loaded for
    // it.
    cell.checked = param.allowSelect ? param.checked : FALSE;
    cell.text = param.name;
    // A value box is given only to a parameter that was loaded with a value. StateOf and
    // ValidateValues use the same test, so the three must change together.
    cell.hasValue = !param.value.IsEmpty();
    cell.value = param.value;
    cell.column = column;
    return cell;
}

CTCellInfo SpanCell(int type, int column) {
    CTCellInfo cell;
    cell.type = type;
    cell.column = column;
    return cell;
}

}  // namespace

void CQvComplexTree::BuildConditionTable(QvCTTableOwnerItem& owner, const TemplRuleItem& rule) {
    const bool described = !rule.conditionDescription.IsEmpty();
    std::vector<CString> captions{"检查条件"};
    if (described)
        captions.push_back("条件描述");
    InsertListHeader(captions, owner.GetTreeItem());
    for (size_t index = 0; index < rule.params.size(); ++index) {
        std::vector<CTCellInfo> cells{ParamCell(rule.params[index], 0)};
        if (described)
            cells.push_back(SpanCell(CTCellInfo::kDescription, 1));
        // The row index is the parameter's index in the rule. Reading, reverting and validating
        // find the parameter through it.
        InsertListRow(std::move(cells), static_cast<int>(index), owner.GetTreeItem());
    }
}

void CQvComplexTree::BuildScopeTable(QvCTTableOwnerItem& owner, const TemplRuleItem& rule) {
    owner.SetScopeTree(CreateScopeTree(rule));
    const bool described = !rule.conditionDescription.IsEmpty();
    const int params = static_cast<int>(rule.params.size());
    // Two rows more than there are components, up to six: three components give five rows, ten
    // give six.
    const int scopeRows = std::min(static_cast<int>(rule.components.size()) + 2, kLargestScopeRows);
    std::vector<CString> captions{"使用范围"};
    if (params > 0)
        captions.push_back("检查条件");
    if (described)
        captions.push_back("条件描述");
    InsertListHeader(captions, owner.GetTreeItem());
    // The longer column decides. With three components and one parameter there are five rows, and
    // rows 1 to 4 have an empty parameter cell; with eight parameters there are eight rows.
    const int rows = params > 0 ? std::max(params, scopeRows) : scopeRows;
    for (int index = 0; index < rows; ++index) {
        std::vector<CTCellInfo> cells{SpanCell(CTCellInfo::kScope, 0)};
        if (params > 0)
            cells.push_back(index < params ? ParamCell(rule.params[index], 1) : SpanCell(CTCellInfo::kEmpty, 1));
        // The description takes the next free column: 1 without parameters, 2 with them.
        if (described)
            cells.push_back(SpanCell(CTCellInfo::kDescription, static_cast<int>(cells.size())));
        InsertListRow(std::move(cells), index, owner.GetTreeItem());
    }
}

void CQvComplexTree::InsertListHeader(const std::vector<CString>& captions, HTREEITEM parent) {
    std::vector<CTCellInfo> cells;
    for (const CString& caption : captions) {
        CTCellInfo cell;
        cell.text = caption;
        cell.column = static_cast<int>(cells.size());
        cells.push_back(cell);
    }
    InsertItem(std::make_unique<QvCTListHeaderItem>(std::move(cells)), "list-header", parent);
}

void CQvComplexTree::InsertListRow(std::vector<CTCellInfo> cells, int rowIndex, HTREEITEM parent) {
    InsertItem(std::make_unique<QvCTListRowItem>(std::move(cells), rowIndex), "list-row", parent);
}

std::unique_ptr<QVCTInnerTree> CQvComplexTree::CreateScopeTree(const TemplRuleItem& rule) {
    auto tree = std::make_unique<QVCTInnerTree>(*this);
    // If the window cannot be created, the caller still gets a tree object. StateOf and RevertRule
    // therefore test its handle before they read items.
    if (!tree->Create(
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | TVS_INFOTIP | TVS_CHECKBOXES | TVS_LINESATROOT | TVS_HASBUTTONS,
            CRect(), this, g_nextScopeTreeId++))
        return tree;
    tree->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW);
    tree->SetItemHeight(kInnerRowHeight);
    tree->SetTextColor(kRuleTreeInk);
    tree->SetBkColor(kRuleTreePaper);
    tree->AttachScrollFrame();
    // The state images are shared with this tree, which owns them, so they must outlive the scope
    // tree's use of them.
    tree->SetImageList(m_stateImages.GetSafeHandle(), TVSIL_STATE);
    tree->SetNotify(this);
    const HTREEITEM root = tree->CTreeCtrl::InsertItem(kAllComponents);
    // Groups and subclasses are inserted in the order of the rule. RevertRule matches them by
    // position, so this order must be kept.
    for (const TemplComponentState& group : rule.components) {
        const HTREEITEM item = tree->CTreeCtrl::InsertItem(group.name, root);
        if (group.subclasses.empty())
            tree->SetCheck(item, false);
        for (const TemplSubclassState& subclass : group.subclasses)
            tree->SetCheck(tree->CTreeCtrl::InsertItem(subclass.name, item), subclass.checked != FALSE);
    }
    tree->Expand(root, TVE_EXPAND);
    return tree;
}

BOOL CQvComplexTree::DeleteAllItems() {
    // The editor writes into its row, so it closes before the rows go. The two maps hold bare
    // pointers to embedded windows and must not keep any past the rows.
    CloseInnerEditor();
    m_embeddedNow.clear();
    m_embeddedBefore.clear();
    return CQvTreeCtrl::DeleteAllItems();
}

// The guard, and the editors.

BOOL CQvComplexTree::CheckEditable() {
    // Posted, not sent: the owner hears of the refused edit after the current mouse or key
    // handling has returned. The caller gets FALSE at once.
    if (!m_editable && m_owner && IsWindow(m_owner))
        ::PostMessageA(m_owner, WM_RULE_TREE_READ_ONLY, 0, 0);
    return m_editable;
}

void CQvComplexTree::ShowInnerEdit(const CRect& rect, const CString& text, QvCTListRowItem& row) {
    // Closing first saves the previous cell's text into its own row. Once m_editingRow has
    // changed, that text would go into the new row.
    CloseInnerEditor();
    m_editingRow = &row;
    m_editing = Editing::Value;
    m_edit->MoveWindow(rect, TRUE);
    m_edit->ShowWindow(SW_SHOW);
    m_edit->SetWindowText(text);
    // A position beyond the end of the text puts the caret behind its last character.
    m_edit->SendMessage(EM_SETSEL, 65536, 65536);
    m_edit->SendMessage(EM_SCROLLCARET);
    m_edit->SetFocus();
}

void CQvComplexTree::ShowDropList(const CRect& cell, const std::vector<CString>& choices, const CString& text,
                                  QvCTListRowItem& row) {
    CloseInnerEditor();
    // Tested before the editing state is set, so without a list the tree does not believe that an
    // editor is open.
    if (!m_list->GetSafeHwnd())
        return;
    m_editingRow = &row;
    m_editing = Editing::Choice;
    m_list->ResetContent();
    // A text that is not among the choices leaves the first one selected.
    int selected = 0;
    for (size_t index = 0; index < choices.size(); ++index) {
        m_list->AddString(choices[index]);
        if (choices[index] == text)
            selected = static_cast<int>(index);
    }
    m_list->SetCurSel(selected);
    const CRect screen = ClientToScreen(cell);
    const int height = std::min(m_list->GetTotalHeight() + 3, kDropListMaxHeight);
    CRect work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect place(screen.left, screen.bottom + kDropListGap, screen.right, screen.bottom + kDropListGap + height);
    // Without room below, the list goes above the cell. For a cell from 880 to 900, a height of
    // 150 and a work area ending at 1040, the bottom would be 1052, so the list is placed from 728
    // to 878.
    if (place.bottom > work.bottom)
        place = {screen.left, screen.top - kDropListGap - height, screen.right, screen.top - kDropListGap};
    m_listOwner.ShowAt(place);
    m_list->SetFocus();
}

void CQvComplexTree::CloseInnerEditor() {
    // May be called at any time: without an open editor it does nothing.
    if (m_editing == Editing::None || !m_editingRow)
        return;
    // The state is cleared before any window is touched. Hiding a window moves the focus and can
    // lead back here, and such a nested call then returns at once.
    const Editing mode = std::exchange(m_editing, Editing::None);
    QvCTListRowItem* const row = std::exchange(m_editingRow, nullptr);
    // Only typed text is saved on closing. A choice from the list was already stored by
    // OnListItemChosen, so a list closed in another way leaves the cell as it was.
    if (mode == Editing::Value) {
        row->SetCurrentCellValue(m_edit->GetWindowText());
        m_edit->ShowWindow(SW_HIDE);
    } else if (m_listOwner.GetSafeHwnd()) {
        m_listOwner.ShowWindow(SW_HIDE);
    }
    // Comes last, because the value above is stored in the row's current cell.
    row->ResetCurrentCell();
}

void CQvComplexTree::OnListItemChosen(int, const CString& text) {
    // Stored before closing, which clears m_editingRow.
    if (m_editingRow)
        m_editingRow->SetCurrentCellText(text);
    CloseInnerEditor();
}

void CQvComplexTree::OnItemStateClicked(CMutiTreeCtrl* tree) {
    UINT where = 0;
    // The place of the click is taken from the message being handled, in screen coordinates. Only
    // a hit on the state icon selects the item.
    const HTREEITEM item = tree->HitTest(tree->ScreenToClient(CPoint(GetMessagePos())), &where);
    if (item && (where & TVHT_ONITEMSTATEICON))
        tree->SelectItem(item);
}

BOOL CQvComplexTree::PreTranslateMessage(MSG* message) {
    const BOOL handled = CQvTreeCtrl::PreTranslateMessage(message);
    switch (message->message) {
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A press anywhere outside the edited cell, with any of these buttons or on a window
        // frame, ends the edit. A press inside leaves it open.
        if (m_editingRow && !m_editingRow->HitTestCurrentCell(ScreenToClient(CPoint(GetMessagePos()))))
            CloseInnerEditor();
        break;
    case WM_MOUSEWHEEL:
        if (GetFocus() != GetSafeHwnd()) {
            const HWND focus = GetFocus();
            // An embedded window keeps the wheel only if it has the focus and the mouse is over
            // it. If either is missing, the tree scrolls.
            const bool inEmbedded = std::ranges::any_of(m_embeddedNow, [&](const auto& entry) {
                return focus && (entry.first->GetSafeHwnd() == focus || IsChild(*entry.first, focus)) &&
                       entry.first->GetWindowRect().PtInRect(CPoint(GetMessagePos()));
            });
            if (!inEmbedded) {
                SetFocus();
                // The tree has taken the focus and handles the wheel itself. Returning TRUE stops
                // the original message, which would otherwise scroll a second time.
                SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
                CloseInnerEditor();
                return TRUE;
            }
        }
        CloseInnerEditor();
        break;
    default:
        break;
    }
    return handled;
}

// Pictures.

void CQvComplexTree::ShowPicturePreview(CPoint point, const TemplRulePicture& picture) {
    // GetPic below receives the tip's handle together with WM_PICTURE_FETCHED, so a tip without a
    // window is first given an empty picture.
    if (!m_pictureTip.GetSafeHwnd())
        m_pictureTip.SetPicture({});
    const CString path =
        CRulePicManager::GetInstance()->GetPic(PictureFile(picture), picture.md5, picture.urls, picture.size,
                                               m_pictureTip.GetSafeHwnd(), static_cast<int>(WM_PICTURE_FETCHED));
    m_pictureTip.SetPicture(path, PictureFile(picture));
    CRect work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const CPoint screen = ClientToScreen(point);
    const CSize size = m_pictureTip.GetWindowRect().Size();
    // The tip opens to the right and below, and flips on the axis where it would leave the work
    // area. At x = 1800 with a width of 300 and a right edge of 1920, it starts at 1500; at y =
    // 500 with a height of 200 and a bottom of 1040, it starts at 520.
    m_tipPoint = {screen.x + size.cx > work.right ? screen.x - size.cx : screen.x,
                  screen.y + kPreviewOffset + size.cy > work.bottom ? screen.y - kPreviewOffset - size.cy
                                                                    : screen.y + kPreviewOffset};
    // Setting a timer with the same id restarts it, so moving quickly over several pictures shows
    // only the last one, 600 ms after the final call.
    SetTimer(kPreviewTimer, kPreviewDelayMs);
}

void CQvComplexTree::HidePicturePreview() {
    if (!GetSafeHwnd())
        return;
    KillTimer(kPreviewTimer);
    if (m_pictureTip.GetSafeHwnd())
        m_pictureTip.Hide();
}

void CQvComplexTree::OnTimer(UINT_PTR id) {
    // The native tree has timers of its own, which must reach it.
    Default();
    if (id != kPreviewTimer)
        return;
    // A window timer repeats until it is killed, and the tip is to be shown once.
    KillTimer(kPreviewTimer);
    if (m_pictureTip.GetSafeHwnd())
        m_pictureTip.ShowAt(m_tipPoint);
}

BOOL CQvComplexTree::OpenPictureFullScreen(const TemplRulePicture& picture) {
    const CString path =
        CRulePicManager::GetInstance()->GetPic(PictureFile(picture), picture.md5, picture.urls, picture.size);
    // An empty path means that there is no file to open, and the answer is FALSE without starting
    // the viewer.
    return !path.IsEmpty() && OpenInPictureViewer(path);
}

// Painting.

void CQvComplexTree::OnPaint() {
    // Emptied before drawing, so that afterwards the map holds just the windows placed during this
    // paint. The inner block ends the buffer and the paint DC before any child window is moved.
    m_embeddedNow.clear();
    {
        const CPaintDC target(this);
        const CRect client = GetClientRect();
        CMemDC dc(target, client);
        dc.FillSolidRect(client, GetBackgroundColor());
        DrawVisibleItem(dc, client);
    }
    LayOutEmbeddedWindows();
}

void CQvComplexTree::DrawVisibleItem(CDC& dc, const CRect& client) {
    CQvTreeCtrl::DrawVisibleItem(dc, client);
    // The cells that span a table's rows are drawn once per run of visible rows, over the rows.
    QvCTListRowItem* first = nullptr;
    int firstIndex = 0, lastIndex = 0;
    for (HTREEITEM item = TreeView_GetFirstVisible(GetSafeHwnd()); item;
         item = TreeView_GetNextVisible(GetSafeHwnd(), item)) {
        CRect rect;
        if (!TreeView_GetItemRect(GetSafeHwnd(), item, &rect, FALSE) || rect.top >= client.bottom)
            break;
        auto* const row = dynamic_cast<QvCTListRowItem*>(GetQvItem(item));
        if (!row)
            continue;
        if (!first) {
            first = row;
            firstIndex = row->GetRowIndex();
        }
        lastIndex = row->GetRowIndex();
        // A run ends at the table's last row or at the lower edge of the view. If rows 3 to 7 of a
        // table are visible, row 3 draws the spanning cells once for 3 to 7, after the rows
        // themselves, so that they are not painted over.
        if (rect.bottom >= client.bottom || !TreeView_GetNextSibling(GetSafeHwnd(), item)) {
            first->DrawSpanningCells(dc, firstIndex, lastIndex);
            first = nullptr;
        }
    }
    // Draws a run that was still open when the loop ended.
    if (first)
        first->DrawSpanningCells(dc, firstIndex, lastIndex);
}

void CQvComplexTree::PlaceEmbeddedWnd(CWnd& window, const CRect& rect) {
    // The first rectangle given for a window in a paint stays; later calls for it change nothing.
    m_embeddedNow.try_emplace(&window, rect);
}

void CQvComplexTree::LayOutEmbeddedWindows() {
    for (const auto& [window, rect] : m_embeddedNow) {
        if (!window->GetSafeHwnd())
            continue;
        // Whatever is placed now is taken out of the earlier map. What remains there was visible
        // before and is not any more.
        m_embeddedBefore.erase(window);
        // A window already in its place is left alone, so an ordinary repaint does not make it
        // flicker.
        if (ScreenToClient(window->GetWindowRect()) != rect) {
            window->ShowWindow(SW_HIDE);
            window->MoveWindow(rect, FALSE);
            window->ShowWindow(SW_SHOW);
        }
    }
    for (const auto& [window, rect] : m_embeddedBefore) {
        // Shrunk to nothing instead of hidden; the next paint that places it finds a different
        // rectangle and moves it back.
        if (window->GetSafeHwnd())
            window->MoveWindow({0, 0, 0, 0}, TRUE);
    }
    m_embeddedBefore = m_embeddedNow;
}

// The mouse.

void CQvComplexTree::OnLButtonDown(UINT, CPoint point) {
    UpdateWindow();  // the rows are hit where they were last painted
    // Worked out before the editor closes, since closing forgets the edited row.
    const bool inEditedCell = m_editingRow && m_editingRow->HitTestCurrentCell(point);
    if (m_editingRow && !inEditedCell)
        CloseInnerEditor();
    const HTREEITEM before = GetSelectedItem();
    // A click in the cell being edited leaves its editor open, and the typing must go on reaching it.
    if (!inEditedCell)
        SetFocus();
    CQvTreeItem* const item = QvHitTest(point);
    if (!item)
        return;
    const auto alive = WatchLifetime();
    // Handle and lifetime are taken before the click is passed on, because the item may no longer
    // exist afterwards.
    const HTREEITEM handle = item->GetTreeItem();
    // A click on the expand box only expands or collapses; it does not change the selection.
    if (item->HasExpandBox() && item->GetExpandBoxRect().PtInRect(point)) {
        item->OnClickExpandBox();
        if (!alive.expired())
            DoExpand(handle);
        return;
    }
    const bool inContent = item->GetContentRect().PtInRect(point);
    // Opening a link lets the shell serve messages, which may have replaced the rows.
    item->OnLButtonDown(point);
    // The handle must still lead to the same item, or the row has been replaced and must not be
    // selected.
    if (!alive.expired() && inContent && before != handle && GetQvItem(handle) == item)
        SelectItem(handle);
}

void CQvComplexTree::OnLButtonDblClk(UINT, CPoint point) {
    UpdateWindow();
    CQvTreeItem* const item = QvHitTest(point);
    if (!item)
        return;
    item->OnLButtonDblClk(point);
    // A double click on the content toggles the row, as the expand box does. The box itself is
    // left out, so it is not toggled by this path as well.
    if (item->HasExpandBox() && item->GetContentRect().PtInRect(point) && !item->GetExpandBoxRect().PtInRect(point)) {
        item->OnClickExpandBox();
        DoExpand(item->GetTreeItem());
    }
    if (item->GetContentRect().PtInRect(point))
        SelectItem(item->GetTreeItem());
}

void CQvComplexTree::OnMouseMove(UINT, CPoint point) {
    Default();
    // Leave tracking is used up by a single WM_MOUSELEAVE. OnMouseLeave clears the flag, so the
    // next move asks for it again.
    if (!IsTrackingMouse()) {
        TrackMouse(TME_LEAVE, 1);
        SetTrackingMouse(true);
    }
    CQvTreeItem* const item = QvHitTest(point);
    // The old hot item is told and repainted before the new one takes over, so that two rows are
    // not shown as hot. A disabled row never becomes hot.
    if (GetHotItem() && GetHotItem() != item) {
        GetHotItem()->OnMouseleave();
        GetHotItem()->RedarwItem(FALSE);
        SetHotItem(nullptr);
    }
    if (item && item->GetStatus() != QvTreeItemStatus::Disabled) {
        if (GetHotItem() != item)
            item->RedarwItem(FALSE);
        SetHotItem(item);
        item->OnMouseMove(point);
    }
    UpdateToolTip(point);
}

void CQvComplexTree::OnMouseLeave() {
    SetTrackingMouse(false);
    if (CQvTreeItem* const hot = GetHotItem()) {
        hot->OnMouseleave();
        hot->RedarwItem(FALSE);
        SetHotItem(nullptr);
    }
}

// Change tracking.

template <class Visit>
void CQvComplexTree::ForEachRule(Visit visit) {
    // Walks the rows, not the loaded data. A category whose rules have not been inserted yet
    // contributes nothing to the states, the changes or the validation.
    for (HTREEITEM category = GetRootItem(); category; category = TreeView_GetNextSibling(GetSafeHwnd(), category)) {
        auto* const root = dynamic_cast<QvCTRootItem*>(GetQvItem(category));
        if (!root)
            continue;
        for (const HTREEITEM child : GetChildItems(category)) {
            auto* const rule = dynamic_cast<QvCTLeafItem*>(GetQvItem(child));
            if (IsRule(rule))
                visit(*root, *rule);
        }
    }
}

std::vector<QvCTListRowItem*> CQvComplexTree::RowsOf(const QvCTBaseItem& rule) const {
    std::vector<QvCTListRowItem*> rows;
    for (const HTREEITEM child : GetChildItems(rule.GetTreeItem())) {
        // The cast drops the header row. A rule whose table has not been built gives an empty
        // list.
        if (auto* const row = dynamic_cast<QvCTListRowItem*>(GetQvItem(child)))
            rows.push_back(row);
    }
    return rows;
}

TemplRuleState CQvComplexTree::StateOf(QvCTLeafItem& rule) {
    const TemplRuleItem& loaded = rule.GetRule();
    TemplRuleState state{loaded.ruleId, rule.IsChecked(), {}, {}};
    auto* const owner = dynamic_cast<QvCTTableOwnerItem*>(&rule);
    if (!owner)
        return state;
    if (QVCTInnerTree* const tree = owner->GetScopeTree(); tree && tree->GetSafeHwnd() && tree->GetRootItem()) {
        for (const HTREEITEM group : tree->GetChildItems(tree->GetRootItem())) {
            for (const HTREEITEM subclass : tree->GetChildItems(group))
                state.components.push_back(
                    {tree->GetItemText(group), tree->GetItemText(subclass), tree->GetCheck(subclass)});
        }
    }
    for (QvCTListRowItem* row : RowsOf(rule)) {
        // Rows without a parameter cell, such as those that only continue the scope, must be
        // skipped before their index is used on the parameters.
        const CTCellInfo* const cell = row->GetParamCell();
        if (!cell)
            continue;
        const TemplParamInfo& param = loaded.params[row->GetRowIndex()];
        // Starts from the loaded parameter and takes over only what the user can edit: the tick if
        // it may be selected, the value if one was loaded.
        TemplParamValue value = param;
        if (param.allowSelect)
            value.checked = cell->checked;
        if (!param.value.IsEmpty())
            value.value = cell->value;
        state.params.push_back(value);
    }
    return state;
}

std::vector<TemplRuleState> CQvComplexTree::CollectRuleStates() {
    // Text still being typed is stored first, so it counts in the states. IsModified and
    // GetChanges therefore end an open edit as a side effect.
    CloseInnerEditor();
    std::vector<TemplRuleState> states;
    ForEachRule([&](QvCTRootItem&, QvCTLeafItem& rule) { states.push_back(StateOf(rule)); });
    return states;
}

BOOL CQvComplexTree::IsModified() {
    return m_baseline.IsModified(CollectRuleStates());
}

void CQvComplexTree::GetChanges(std::vector<TemplRuleChange>& changes) {
    changes = m_baseline.GetChanges(CollectRuleStates());
}

void CQvComplexTree::CommitChanges(const std::vector<TemplRuleChange>& changes) {
    std::vector<TemplRuleState> states;
    // Collected without closing the editor, unlike CollectRuleStates: an edit in progress stays
    // open and its text is not yet part of the new baseline.
    ForEachRule([&](QvCTRootItem&, QvCTLeafItem& rule) { states.push_back(StateOf(rule)); });
    m_baseline.Commit(changes, states);
}

void CQvComplexTree::RevertRule(QvCTLeafItem& row, const TemplRuleItem& rule, bool& checkChanged) {
    if (row.IsChecked() != rule.isChecked) {
        row.SetChecked(rule.isChecked);
        row.RedarwItem(FALSE);
        // Only ever set to true, since the flag is shared by all rules of a category.
        checkChanged = true;
    }
    auto* const owner = dynamic_cast<QvCTTableOwnerItem*>(&row);
    if (!owner)
        return;
    if (QVCTInnerTree* const tree = owner->GetScopeTree(); tree && tree->GetSafeHwnd() && tree->GetRootItem()) {
        const std::vector<TemplComponentParam> loaded = CRuleBaseline::FlattenComponents(rule);
        // Counts subclasses across the groups, to match the flattened list: groups of two and
        // three subclasses take positions 0 to 1 and 2 to 4. It must advance for unchanged
        // subclasses too.
        size_t position = 0;
        for (const HTREEITEM group : tree->GetChildItems(tree->GetRootItem())) {
            for (const HTREEITEM subclass : tree->GetChildItems(group)) {
                if (position < loaded.size() && tree->GetCheck(subclass) != loaded[position].checked)
                    tree->SetCheck(subclass, loaded[position].checked);
                ++position;
            }
        }
    }
    for (QvCTListRowItem* table : RowsOf(row)) {
        CTCellInfo* const cell = table->GetParamCell();
        // The rule comes from the baseline and not from the row, so the row index is checked
        // against its parameters.
        if (!cell || table->GetRowIndex() >= static_cast<int>(rule.params.size()))
            continue;
        const TemplParamInfo& param = rule.params[table->GetRowIndex()];
        bool changed = false;
        if (param.allowSelect && cell->checked != param.checked) {
            cell->checked = param.checked;
            changed = true;
        }
        if (cell->value != param.value) {
            cell->value = param.value;
            changed = true;
        }
        if (changed)
            table->RedarwItem(FALSE);
    }
}

void CQvComplexTree::RevertChanges() {
    // Closed first, or the typed text would be written over the restored value later.
    CloseInnerEditor();
    std::map<QvCTRootItem*, bool> categories;
    ForEachRule([&](QvCTRootItem& category, QvCTLeafItem& rule) {
        // A rule unknown to the baseline is left as it is. The flag of a category starts as false
        // when it is first looked up.
        if (const TemplRuleItem* const loaded = m_baseline.Find(rule.GetRule().ruleId))
            RevertRule(rule, *loaded, categories[&category]);
    });
    // Category check marks are worked out after all their rules are restored, once for each
    // category with a changed tick.
    for (const auto& [category, changed] : categories) {
        if (changed)
            category->UpdateCheckState(FALSE);
    }
    UpdateWindow();
}

BOOL CQvComplexTree::ValidateValues() {
    CloseInnerEditor();
    bool valid = true;
    ForEachRule([&](QvCTRootItem&, QvCTLeafItem& rule) {
        // ForEachRule cannot be stopped early, so after the first missing value the remaining
        // rules are passed over here and the user sees one message.
        if (!valid)
            return;
        for (QvCTListRowItem* row : RowsOf(rule)) {
            const CTCellInfo* const cell = row->GetParamCell();
            if (!cell)
                continue;
            const TemplParamInfo& param = rule.GetRule().params[row->GetRowIndex()];
            // Only a parameter that was loaded with a value must have one; the others may stay
            // empty.
            if (param.value.IsEmpty() || !cell->value.IsEmpty())
                continue;
            // The row is scrolled into view and painted before the message appears, so the user
            // sees which value is meant.
            TreeView_EnsureVisible(GetSafeHwnd(), row->GetTreeItem());
            UpdateWindow();
            CWnd* const parent = GetDialogParent(FALSE);
            ::MessageBoxA(SafeHwnd(parent), CString::Formatted("%s值 不能为空！", param.name), "Varekio", MB_OK);
            // The edit opens after the message box, which would take the focus from it. The value
            // is in column 0 of a condition table and in column 1 beside a scope tree.
            row->StartValueEdit(rule.GetRule().components.empty() ? 0 : 1);
            valid = false;
            return;
        }
    });
    return valid;
}
