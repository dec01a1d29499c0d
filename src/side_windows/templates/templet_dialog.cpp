/*
 * Builds the template manager window and keeps its filters, template list and rule tree in step.
 * OnInitDialog creates the controls, sizes the window and fills it from m_initData. From then on a
 * filter change runs a search and a new list selection fetches one template; both lead to
 * ShowTemplet, which sets m_shown, the headings and the tree. The actions on templates read
 * m_shown as the template on display, so it has to change together with the tree. OnSize and
 * OnEraseBkgndImpl share the band constants, which ties the painted bands to the controls placed
 * on them.
 */
#include "side_windows/templates/templet_dialog.h"

#include <algorithm>

#include "models/templates/template_model.h"
#include "net/net_base.h"
#include "resources/look.h"
#include "resources/templates.h"

namespace {

constexpr int kTitleHeight = 50;
constexpr CSize kSmallestSize(750, 450);
constexpr CSize kStartingSize(800, 600);
constexpr int kHelpLinkId = 11;
constexpr int kListItemHeight = 30;
constexpr int kTreeItemHeight = 28;
constexpr int kTreeIndent = 10;
constexpr int kTipWidth = 300;
constexpr int kTipDelayMs = 300;
constexpr COLORREF kPaneColour = 0xF5F5F5;
constexpr int kTitleWeight = 900;
constexpr int kTitleSize = 20;

// The bands of the window, in client pixels.
constexpr int kSideInset = 2;
// The filter band begins where the title, 50 pixels high, ends, and is 60 pixels high itself. Both
// values are measured from the top of the client area.
constexpr int kFilterTop = 50, kFilterBottom = 110;
constexpr int kBottomBand = 60;
constexpr int kControlHeight = 28;
constexpr int kButtonWidth = 72;
constexpr int kButtonGap = 20;
constexpr int kBandMargin = 6;    // before the first control of a band
constexpr int kRightMargin = 15;  // after the last
constexpr int kCategoryWidth = 160, kRegionWidth = 100, kStructTypeWidth = 120;
constexpr CSize kHelpSize(100, 14);
// COLORREF keeps red in the lowest byte: 0xF6F6F2 is red 242, green 246, blue 246.
constexpr ColorPair kFilterBand{0xF6F6F2, 0xE1DEDA};
constexpr ColorPair kBottomFill{0xFEFEFE, 0xECECEC};
constexpr COLORREF kBottomLine = 0xDCDCDC;

// A control of a band, at the band's middle.
CRect InBand(int left, int width, int top, int bottom, int height = kControlHeight) {
    // In the filter band, from 50 to 110, a control 28 high starts at (50 + 110 - 28) / 2 = 66 and
    // ends at 94, with 16 pixels free on either side.
    const int middle = (top + bottom - height) / 2;
    return {left, middle, left + width, middle + height};
}

// The rectangle is in screen coordinates, but a height does not depend on the origin, so it can be
// used in client layout.
int HeightOf(const CWnd& window) {
    return window.GetWindowRect().Height();
}

int WidthOf(const CWnd& window) {
    return window.GetWindowRect().Width();
}

}  // namespace

// The AFX_ENTRY line sends the selection changes of a whole id range to one handler, which derives
// the level from the control id in the low word. A filter whose id lies outside the range would
// not reach OnFilterChanged.
BEGIN_MESSAGE_MAP(CDlgZQTTemplet, CSkinDlgBase)
    ON_WM_SIZE()
    ON_MESSAGE(WM_TEMPLET_SEL_CHANGING, &CDlgZQTTemplet::OnListSelChanging)
    // The ids of the filters follow one another.
    AFX_ENTRY(WM_COMMAND, CBN_SELCHANGE, IDC_TEMPLATE_CATEGORY, IDC_TEMPLATE_CITY,
              self.OnFilterChanged(TempletFilters::LevelOf(LOWORD(w)));
              return 0)
    ON_BN_CLICKED(IDC_TEMPLATE_NEW, &CDlgZQTTemplet::OnNewTemplet)
    ON_BN_CLICKED(IDC_TEMPLATE_SAVE, &CDlgZQTTemplet::OnSaveTemplet)
    ON_BN_CLICKED(IDC_TEMPLATE_SAVE_AS, &CDlgZQTTemplet::OnSaveAsTemplet)
    ON_BN_CLICKED(IDC_TEMPLATE_APPLY, &CDlgZQTTemplet::OnApplyTemplet)
    ON_BN_CLICKED(IDC_TEMPLATE_CANCEL, &CDlgZQTTemplet::OnCancelTemplet)
    ON_MESSAGE(WM_RULE_TREE_READ_ONLY, &CDlgZQTTemplet::OnReadOnlyEdit)
END_MESSAGE_MAP()

CDlgZQTTemplet::CDlgZQTTemplet(const ZQTTemplUIInitData& initData, IZQTTempletNotify* owner, CWnd* parent)
    : CSkinDlgBase(IDD_TEMPLATE_MANAGER, parent, kTitleClose | kTitleMinimize | kTitleMaximize),
      m_owner(owner),
      m_initData(initData) {}

CDlgZQTTemplet::~CDlgZQTTemplet() = default;

// Attaches only the controls that the dialog resource supplies. The combo boxes, the list, the
// tree and the headings are created in CreateControls.
void CDlgZQTTemplet::DoDataExchange(CDataExchange* exchange) {
    DDX_Control(exchange, IDC_STRUCT_TYPE_LABEL, m_structTypeLabel);
    DDX_Control(exchange, IDC_PROVINCE_LABEL, m_provinceLabel);
    DDX_Control(exchange, IDC_CITY_LABEL, m_cityLabel);
    DDX_Control(exchange, IDC_TEMPLATE_NEW, m_new);
    DDX_Control(exchange, IDC_TEMPLATE_SAVE, m_save);
    DDX_Control(exchange, IDC_TEMPLATE_SAVE_AS, m_saveAs);
    DDX_Control(exchange, IDC_TEMPLATE_APPLY, m_apply);
    DDX_Control(exchange, IDC_TEMPLATE_CANCEL, m_cancel);
    DDX_Control(exchange, IDC_TEMPLATE_HELP, m_help);
}

BOOL CDlgZQTTemplet::OnInitDialog() {
    CSkinDlgBase::OnInitDialog();
    SetTitleHeight(kTitleHeight);
    DisableMinBtn();
    SetTitleText();
    SetResetWindowSize(kSmallestSize);
    // Must come before the MoveWindow below: OnSize places nothing until the tree has a window.
    CreateControls();

    const QVLinkInfo link = CNetBase::GetQVLinkInfo(kHelpLinkId);
    m_help.SetWindowText(CString(link.text));
    m_help.SetURL(CString(link.address));
    m_help.SetUnderline(TRUE);

    // The change of size brings on OnSize, which gives the controls their first places. Centring
    // follows, as it depends on the final size.
    MoveWindow({{0, 0}, kStartingSize});
    CenterWindow(GetParent());
    // Comes last because it fills the combo boxes, the list and the tree, which must all exist by
    // now.
    InitFilters();
    return TRUE;
}

// Names the applied template, which need not be the one on display. It is called again when the
// applied template is renamed.
void CDlgZQTTemplet::SetTitleText() {
    SetWindowText(CString::Formatted("检查模板 [当前应用:%s]", m_initData.currentDetail.info.name));
}

// Creates the controls with empty rectangles; OnSize and the body window place them later. The
// body comes before the list and the tree because its two panes are their parents. The tree is the
// last window created, so its handle tells OnSize that the others are there.
void CDlgZQTTemplet::CreateControls() {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    m_category.Create(nullptr, kChild | WS_TABSTOP, CRect(), this, IDC_TEMPLATE_CATEGORY);
    m_structType.Create(nullptr, kChild | WS_TABSTOP, CRect(), this, IDC_TEMPLATE_STRUCT_TYPE);
    m_province.Create(nullptr, kChild | WS_TABSTOP, CRect(), this, IDC_TEMPLATE_PROVINCE);
    m_city.Create(nullptr, kChild | WS_TABSTOP, CRect(), this, IDC_TEMPLATE_CITY);
    m_new.SetBtnColorTheme(CQvColourButton::kBlueTheme);
    m_apply.SetBtnColorTheme(CQvColourButton::kBlueTheme);

    m_body = std::make_unique<QvTempletSetBodyWnd>();
    m_body->Create(this);
    m_body->SetNotify(static_cast<ITempletSetBodyNotify*>(this));
    CWnd* const left = m_body->GetLeftWnd();
    CWnd* const right = m_body->GetRightWnd();

    m_list = std::make_unique<QvTempletList>(static_cast<IRichListBoxNotify*>(this));
    m_list->SetItemHeight(kListItemHeight);
    m_list->Create(kChild | WS_VSCROLL | LBS_OWNERDRAWVARIABLE, CRect(), left, IDC_TEMPLATE_LIST);
    AttachScrollBars(m_listScroll, *m_list);
    // The list's parent is the left pane, so the dialog is named as owner; the handler for
    // WM_TEMPLET_SEL_CHANGING is in the dialog's message map.
    m_list->SetOwnerWnd(GetSafeHwnd());
    m_list->SetBkColor(kPaneColour);
    m_list->SetToolTip(TRUE, kTipWidth);

    m_rename.Create("重命名", kChild, CRect(), left, IDC_TEMPLATE_RENAME);
    m_delete.Create("删除", kChild, CRect(), left, IDC_TEMPLATE_DELETE);
    // The body is given m_listScroll, to which the list was attached above, rather than the list
    // itself. The right pane does the same with m_treeScroll.
    m_body->SetLeftChildren(&m_listScroll, &m_rename, &m_delete);

    m_title.Create("", kChild | SS_CENTER, CRect(), right, IDC_TEMPLATE_TITLE);
    m_title.SetFontWeight(kTitleWeight);
    m_title.SetFontSize(kTitleSize);
    m_info.Create("", kChild | SS_CENTER, CRect(), right, IDC_TEMPLATE_INFO);

    m_tree = std::make_unique<CQvComplexTree>();
    m_tree->SetBackgroundColor(kPaneColour);
    m_tree->Create(kChild | WS_VSCROLL, CRect(), right, IDC_RULE_TREE);
    AttachScrollBars(m_treeScroll, *m_tree);
    // As with the list, the parent is a pane and the dialog is the owner; it handles
    // WM_RULE_TREE_READ_ONLY.
    m_tree->SetOwnerWnd(GetSafeHwnd());
    m_tree->EnableToolTip(TRUE, kTipWidth, kTipDelayMs);
    m_tree->SetItemHeight(kTreeItemHeight);
    m_tree->SetLeftOffest(kTreeIndent);
    m_body->SetRightChildren(&m_treeScroll, &m_title, &m_info);
}

// Fills the window from the data passed to the constructor, without a search. The list marks the
// applied template's row, and the same template is shown.
void CDlgZQTTemplet::InitFilters() {
    TagListToCombo(m_initData.categories, m_category);
    TagListToCombo(m_initData.provinces, m_province);
    TagListToCombo(m_initData.cities, m_city);
    TagListToCombo(m_initData.structTypes, m_structType);
    EnableEditButtons(ComboValue(m_category));
    FillTempletList(m_initData.templates, m_initData.currentDetail.info.key);
    ShowTemplet(m_initData.currentDetail, true);
    // Repeated with the template's own category, which has the last word over the category chosen
    // in the filter.
    EnableEditButtons(m_initData.currentDetail.info.key.templateCategory);
}

void CDlgZQTTemplet::OnFilterChanged(TempletFilters::Level level) {
    // The filter levels are settled before the search, because SearchTemplets takes its query from
    // m_filters.
    m_filters.Cascade(level);
    SearchTemplets();
}

// A search that fails leaves the window as it was, one that finds nothing clears it, and any other
// shows the first template found.
void CDlgZQTTemplet::SearchTemplets() {
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    std::vector<TemplOverviewItem> found;
    // Filled by the search itself, so the first template can be shown without fetching its detail
    // separately.
    TemplDetail first;
    if (!model || !model->SearchTemplate(m_filters.Filter(), found, &first))
        return;
    if (found.empty())
        return ClearTemplet();
    FillTempletList(found, first.info.key);
    ShowTemplet(first, true);
    EnableEditButtons(first.info.key.templateCategory);
    // An earlier empty result may have disabled these through ClearTemplet, so they are enabled
    // again here.
    EnableSaveAsAndApply(TRUE);
}

// Replaces all rows and selects the one whose key equals `selected`; if none does, no row is
// selected here. Showing the matching template is left to the caller.
void CDlgZQTTemplet::FillTempletList(const std::vector<TemplOverviewItem>& summaries, const TemplKey& selected) {
    // Drawing is off while the rows are replaced, so the half-filled list is not painted.
    m_list->SetRedraw(FALSE);
    m_list->ClearAllItem();
    for (const TemplOverviewItem& summary : summaries) {
        const int row = m_list->InsertItem(m_list->GetCount());
        m_list->SetItemHeight(row, kListItemHeight);
        m_list->AddTempletItem(row, 0, FALSE, summary);
        if (summary.key == selected)
            m_list->SelectRow(row);
    }
    m_list->SetRedraw(TRUE);
    // Turning drawing back on does not by itself repaint what changed, so the list is invalidated
    // and painted at once.
    RedrawWindow(*m_list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The one place that puts a template on display. `changes` matters only when `fresh` is false; it
// may be null, and is then passed on as null.
void CDlgZQTTemplet::ShowTemplet(const TemplDetail& detail, bool fresh, const std::vector<TemplRuleChange>* changes) {
    // Copied first; everything below reads the copy, so the headings and the tree agree with
    // m_shown.
    m_shown = detail;
    const TemplOverviewItem& info = m_shown.info;
    m_title.SetWindowText(info.name);
    m_info.SetWindowText(CString::Formatted("%s     适用结构类型：%s", RegionText(info), info.structType));
    if (fresh)
        m_tree->LoadCategories(m_shown.bigCategories);
    else
        m_tree->UpdateCategories(m_shown.bigCategories, changes);
    // Only a personal template can be edited in the tree. This is set on each display, since the
    // tree is reused from one template to the next.
    m_tree->SetEditable(info.key.templateCategory == kUserTemplate);
}

// Takes a category rather than a template, so that it serves both the filter's choice and a
// template's own category.
void CDlgZQTTemplet::EnableEditButtons(int category) {
    const BOOL editable = category != kBuiltInTemplate;
    m_rename.EnableWindow(editable);
    m_delete.EnableWindow(editable);
    m_save.EnableWindow(editable);
}

// Separate from the edit buttons because a built-in template can be saved as a personal one and
// applied, though not renamed, deleted or saved.
void CDlgZQTTemplet::EnableSaveAsAndApply(BOOL enable) {
    m_saveAs.EnableWindow(enable);
    m_apply.EnableWindow(enable);
}

// The state with no template: list, headings and tree are empty, and every button that needs a
// template is disabled. The filters and the new button stay usable, so the user has a way on.
void CDlgZQTTemplet::ClearTemplet() {
    m_list->ClearAllItem();
    m_rename.EnableWindow(FALSE);
    m_delete.EnableWindow(FALSE);
    m_title.SetWindowText("");
    m_info.SetWindowText("");
    m_tree->DeleteAllItems();
    m_save.EnableWindow(FALSE);
    EnableSaveAsAndApply(FALSE);
    // Forgets the old key and category too, so later actions do not take the removed template for
    // the one on display.
    m_shown = {};
}

// Callers take null to mean that no template is selected, and must test for it.
CQVTempletItem* CDlgZQTTemplet::GetSelectedTempletItem() const {
    return m_list->GetTempletItem(m_list->GetCurSel());
}

// Gives the summaries in list order and passes over rows without a template item. Without a
// selection `selected` becomes an empty key, not the first row's.
void CDlgZQTTemplet::CollectListedTemplets(std::vector<TemplOverviewItem>& summaries, TemplKey& selected) const {
    summaries.clear();
    for (int row = 0; row < m_list->GetCount(); ++row) {
        if (const CQVTempletItem* const item = m_list->GetTempletItem(row))
            summaries.push_back(item->GetSummary());
    }
    const CQVTempletItem* const item = GetSelectedTempletItem();
    selected = item ? item->GetSummary().key : TemplKey{};
}

void CDlgZQTTemplet::OnSelChanged(CRichListBox*) {
    const CQVTempletItem* const item = GetSelectedTempletItem();
    if (!item)
        return;
    // A built-in template's bare id could be a personal one's: the buttons follow the item's own category.
    const TemplKey key = item->GetSummary().key;
    EnableEditButtons(key.templateCategory);
    CZQTTemplModel* const model = CZQTTemplModel::Instance();
    TemplDetail detail;
    // If the detail cannot be fetched, m_shown keeps the previous template. OnDeleteTemplet relies
    // on this: it compares keys afterwards to see whether the deleted one is still displayed.
    if (model && model->GetTemplateDetail(key, detail))
        ShowTemplet(detail, true);
}

void CDlgZQTTemplet::OnSize(UINT type, int width, int height) {
    CSkinDlgBase::OnSize(type, width, height);
    // A size message can arrive while the window is still being created, before there are any
    // controls to place.
    if (!m_tree || !m_tree->GetSafeHwnd())
        return;
    CRect client = GetClientRect();
    client.DeflateRect(kSideInset, 0);
    const int top = client.top + kFilterTop, bottom = client.top + kFilterBottom;

    // The filter band from the left: each control after its gap, a label at its own size.
    const struct {
        CWnd& window;
        int gap;
        int width;  // none for a label
    } filters[] = {
        {m_category, kBandMargin, kCategoryWidth},
        {m_province, 18, kRegionWidth},
        {m_provinceLabel, 6, 0},
        {m_city, 12, kRegionWidth},
        {m_cityLabel, 6, 0},
        {m_structTypeLabel, 12, 0},
        {m_structType, 2, kStructTypeWidth},
    };
    int x = client.left;
    // With the client's left edge at 2 after the inset, the category starts at 2 + 6 = 8 and ends
    // at 168. The province follows 18 pixels on, from 186 to 286, and its label starts at 292.
    for (const auto& [window, gap, width] : filters) {
        x += gap;
        const int placed = width ? width : WidthOf(window);
        window.MoveWindow(InBand(x, placed, top, bottom, width ? kControlHeight : HeightOf(window)));
        x += placed;
    }
    m_new.MoveWindow(InBand(client.right - kRightMargin - kButtonWidth, kButtonWidth, top, bottom));

    // The body takes what lies between the bands: in a client area 600 high, from 110 to 540.
    m_body->MoveWindow({client.left, bottom, client.right, client.bottom - kBottomBand});

    const int bandTop = client.bottom - kBottomBand, bandBottom = client.bottom;
    // Counted from the left: save starts at 2 + 6 = 8, save as at 8 + 72 + 20 = 100, and the help
    // link at 192.
    const int saveLeft = client.left + kBandMargin, saveAsLeft = saveLeft + kButtonWidth + kButtonGap;
    m_save.MoveWindow(InBand(saveLeft, kButtonWidth, bandTop, bandBottom));
    m_saveAs.MoveWindow(InBand(saveAsLeft, kButtonWidth, bandTop, bandBottom));
    m_help.SetAutoSize(TRUE);
    m_help.MoveWindow(InBand(saveAsLeft + kButtonWidth + kButtonGap, kHelpSize.cx, bandTop, bandBottom, kHelpSize.cy));
    // Counted from the right: in a client area 800 wide, cancel starts at 798 - 15 - 72 = 711 and
    // apply at 711 - 20 - 72 = 619.
    const int cancelLeft = client.right - kRightMargin - kButtonWidth;
    m_cancel.MoveWindow(InBand(cancelLeft, kButtonWidth, bandTop, bandBottom));
    m_apply.MoveWindow(InBand(cancelLeft - kButtonGap - kButtonWidth, kButtonWidth, bandTop, bandBottom));
    // The bands are painted to the size of the client area, so a new size needs all of it
    // repainted.
    Invalidate();
}

BOOL CDlgZQTTemplet::OnEraseBkgndImpl(CDC* dc, const CRect& client) {
    // The base paints first, and the bands are then laid over its background.
    CSkinDlgBase::OnEraseBkgndImpl(dc, client);
    CRect rect = client;
    rect.DeflateRect(kSideInset, 0);
    CGdiToolBox::DrawGraduateRect(*dc, {rect.left, rect.top + kFilterTop, rect.right, rect.top + kFilterBottom},
                                  kFilterBand);
    // In a client area 600 high the line is drawn at 539 and the gradient runs from 540 up to 599,
    // leaving out the last pixel row.
    const int bandBottom = rect.bottom - 1, bandTop = bandBottom - kBottomBand;
    dc->FillSolidRect({rect.left, bandTop, rect.right, bandTop + 1}, kBottomLine);
    CGdiToolBox::DrawGraduateRect(*dc, {rect.left, bandTop + 1, rect.right, bandBottom}, kBottomFill);
    // Drawn after the fills so that they cannot cover it, and with the full client rectangle
    // rather than the inset one.
    OnDrawBoder(dc, client);
    return TRUE;
}
