/*
 * Lets the user choose the floors and component subclasses of a check in a modal box. The three
 * scope members are both input and output: SetScope fills them, OnInitDialog turns them into a
 * list and a tree, and OnStart overwrites them with what is ticked before it ends the box. Clicks
 * in the list or the tree and the select-all button lead to UpdateStartButton, so starting is
 * possible only while CanStart finds a ticked floor and a ticked subclass.
 */
#include "check_windows/range/dlg_check_rang.h"

#include "resources/common.h"
#include "resources/look.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "resources/palette.h"

namespace {

constexpr TextStyle kCaptionStyle{RGB(0x0F, 0x5A, 0x96), 13, FW_BOLD};
constexpr TextStyle kFloorStyle{kInk, 12};
constexpr COLORREF kMaskColor = RGB(255, 255, 255);
constexpr CSize kStateImageSize{14, 14};
constexpr int kFloorHeight = 22;
constexpr int kTreeItemHeight = 18;

}  // namespace

IMPLEMENT_DYNAMIC(CDlgCheckRang, CSkinDlgBase)

BEGIN_MESSAGE_MAP(CDlgCheckRang, CSkinDlgBase)
    ON_BN_CLICKED(IDC_START_RANGE, &CDlgCheckRang::OnStart)
    ON_BN_CLICKED(IDC_CANCEL_RANGE, &CDlgCheckRang::OnCancel)
    ON_BN_CLICKED(IDC_SELECT_ALL_FLOORS, &CDlgCheckRang::OnSelectAllFloors)
END_MESSAGE_MAP()

CDlgCheckRang::CDlgCheckRang(CWnd* parent) : CSkinDlgBase(IDD_CHECK_RANGE, parent) {
    SetDlgResHandle(GetOwnModuleHandle());
}

CDlgCheckRang::~CDlgCheckRang() = default;

void CDlgCheckRang::SetScope(const std::string& currentFloor, const std::vector<std::string>& floors,
                             const std::vector<NamedStringList>& components) {
    m_currentFloor = currentFloor;
    m_floors = floors;
    m_components = components;
}

// Until OnStart has run, these are still the lists given to SetScope, so after a cancelled box the
// caller gets the full scope back and must go by the result of DoModal.
void CDlgCheckRang::GetSelection(std::vector<std::string>& floors, std::vector<NamedStringList>& components) const {
    floors = m_floors;
    components = m_components;
}

void CDlgCheckRang::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_FLOOR_CAPTION, m_floorCaption);
    DDX_Control(exchange, IDC_COMPONENT_CAPTION, m_componentCaption);
    DDX_Control(exchange, IDC_SELECT_ALL_FLOORS, m_selectAll);
    DDX_Control(exchange, IDC_START_RANGE, m_start);
    DDX_Control(exchange, IDC_CANCEL_RANGE, m_cancel);
    DDX_Control(exchange, IDC_COMPONENT_TREE, m_tree);
}

BOOL CDlgCheckRang::OnInitDialog() {
    SetWindowText("检查范围");
    CSkinDlgBase::OnInitDialog();
    for (auto [caption, text] : {std::pair{&m_floorCaption, "选择楼层"}, {&m_componentCaption, "选择构件"}}) {
        caption->Clear();
        caption->AddString(text, kCaptionStyle);
        caption->Redarw();
    }
    UsePlainLook(m_selectAll);
    UsePlainLook(m_cancel);
    UsePrimaryLook(m_start);
    // Stays off until the list and the tree are filled and UpdateStartButton has judged them at
    // the end.
    m_start.EnableWindow(FALSE);

    // Unlike the other controls, the list is not bound by DoDataExchange but made here, in the
    // rectangle of a placeholder from the template. CanStart uses the pointer untested, so it must
    // exist before the first UpdateStartButton.
    m_floorList = std::make_unique<KelvoraSelFloorList>(this);
    m_floorList->SetItemHeight(kFloorHeight);
    m_floorList->Create(WS_VISIBLE | WS_VSCROLL, GetControlRect(IDC_FLOOR_PLACE), this, IDC_CHECK_LIST,
                        WS_EX_CLIENTEDGE);
    AttachScrollBars(m_floorFrame, *m_floorList);
    FillFloorList();

    m_stateImages.Create(kStateImageSize.cx, kStateImageSize.cy, ILC_COLOR32 | ILC_MASK);
    // The image list takes its own copy, so the bitmap is deleted at once. White pixels become the
    // transparent part.
    if (const HBITMAP states = LoadBitmapA(GetOwnModuleHandle(), MAKEINTRESOURCEA(IDB_TREE_STATES))) {
        m_stateImages.Add(states, kMaskColor);
        DeleteObject(states);
    }
    m_tree.SetImageList(m_stateImages.GetSafeHandle(), TVSIL_STATE);
    m_tree.SetTextColor(kInk);
    m_tree.SetItemHeight(kTreeItemHeight);
    m_tree.SetNotify(this);
    AttachScrollBars(m_treeFrame, m_tree);
    FillComponentTree();
    UpdateStartButton();
    return TRUE;
}

// Column 0 holds the box and column 1 the name; CanStart and OnStart rely on that order. With
// floors 1F, 2F, 3F and 2F current, only row 1 is ticked and scrolled to. A current floor that is
// not in the list leaves every row clear, so the start button stays off.
void CDlgCheckRang::FillFloorList() {
    m_floorList->ClearAllItem();
    const HINSTANCE module = GetOwnModuleHandle();
    for (int i = 0; i < std::ssize(m_floors); ++i) {
        const bool current = m_floors[i] == m_currentFloor;
        m_floorList->InsertItem(i);
        if (current)
            m_floorList->SetTopIndex(i);
        m_floorList->ReplaceSubItemWithCheckBox(i, 0, module, IDB_BOX_TICKED, IDB_BOX_CLEAR, current);
        m_floorList->ReplaceSubItemWithText(i, 1, m_floors[i], kFloorStyle);
        m_floorList->RedarwItem(i);
    }
}

// Builds three levels: one root, the classes, and their subclasses. CanStart and OnStart walk
// exactly this depth. The root is ticked last, when all its descendants are there.
void CDlgCheckRang::FillComponentTree() {
    m_tree.DeleteAllItems();
    const HTREEITEM root = m_tree.InsertItem("所有构件");
    for (const NamedStringList& component : m_components) {
        const HTREEITEM kind = m_tree.InsertItem(component.name.c_str(), root);
        for (const std::string& subclass : component.values)
            m_tree.InsertItem(subclass.c_str(), kind);
    }
    m_tree.Expand(root, TVE_EXPAND);
    m_tree.SetCheck(root, true);
}

// Classes themselves do not count, so that one without subclasses is never chosen.
bool CDlgCheckRang::CanStart() const {
    bool floor = false;
    for (int i = 0; i < m_floorList->GetCount() && !floor; ++i) {
        const auto* const box = m_floorList->GetSubItem<CQVCheckBoxCtrl>(i, 0);
        floor = box && box->GetCheck();
    }
    const HTREEITEM root = m_tree.GetRootItem();
    // An empty tree has no root, and the loop then runs over an empty vector.
    for (const HTREEITEM kind : root ? m_tree.GetChildItems(root) : std::vector<HTREEITEM>()) {
        // The first ticked subclass settles the tree's part, so the answer is then whatever the
        // floors gave: ticked subclasses without a ticked floor still yield false.
        for (const HTREEITEM subclass : m_tree.GetChildItems(kind)) {
            if (m_tree.GetCheck(subclass))
                return floor;
        }
    }
    return false;
}

void CDlgCheckRang::OnClick(int item, int subItem, CRichListBox*) {
    // Only the box column can change what is chosen, and a negative row is no row at all.
    if (item >= 0 && subItem == 0)
        UpdateStartButton();
}

void CDlgCheckRang::OnItemStateClicked(CMutiTreeCtrl*) {
    UpdateStartButton();
}

void CDlgCheckRang::OnSelectAllFloors() {
    for (int i = 0; i < m_floorList->GetCount(); ++i) {
        if (auto* const box = m_floorList->GetSubItem<CQVCheckBoxCtrl>(i, 0))
            box->SetCheck(true);
    }
    UpdateStartButton();
}

// Reads the choice back from the controls by their texts. A class with subclasses a and b of which
// only b is ticked gives that class with the single value b. The root is not tested for null
// because FillComponentTree always inserts it.
void CDlgCheckRang::OnStart() {
    m_floors.clear();
    for (int i = 0; i < m_floorList->GetCount(); ++i) {
        const auto* const box = m_floorList->GetSubItem<CQVCheckBoxCtrl>(i, 0);
        const auto* const name = m_floorList->GetSubItem<CQVTextCtrl>(i, 1);
        if (box && box->GetCheck() && name)
            m_floors.push_back(name->GetText().ToStd());
    }
    m_components.clear();
    const HTREEITEM root = m_tree.GetRootItem();
    for (const HTREEITEM kind : m_tree.GetChildItems(root)) {
        NamedStringList chosen{m_tree.GetItemText(kind).ToStd(), {}};
        for (const HTREEITEM subclass : m_tree.GetChildItems(kind)) {
            if (m_tree.GetCheck(subclass))
                chosen.values.Add(m_tree.GetItemText(subclass).ToStd());
        }
        // Classes with nothing ticked are left out rather than passed on with an empty list.
        if (chosen.values.GetCount() > 0)
            m_components.push_back(std::move(chosen));
    }
    EndDialog(IDOK);
}

BOOL CDlgCheckRang::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    DrawBottomBand(dc);
    return TRUE;
}
