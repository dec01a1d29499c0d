#pragma once

#include <windows.h>

#include "records/template_records.h"
#include "skin/rich_list_box.h"

// Sent to the template list's owner before a click or a key moves the selection, with the old row still selected;
// lParam is the list. An answer other than 0 keeps the selection where it is.
constexpr UINT WM_TEMPLET_SEL_CHANGING = WM_USER + 1005;

// The row control of the template list: a template's name, with its structure type and region as the tip.
class CQVTempletItem : public CQVBaseCtrl {
public:
    explicit CQVTempletItem(const TemplOverviewItem& summary) : m_summary(summary) {}

    const TemplOverviewItem& GetSummary() const { return m_summary; }
    void SetName(const CString& name) { m_summary.name = name; }

    void DrawItemCtrl(CDC& dc, const CRect& rect) override;
    CString OnShowToolTip(CPoint) const override;

private:
    TemplOverviewItem m_summary;
};

// "适用地区：..." for a template: the province, and the city when it is a further one.
CString RegionText(const TemplOverviewItem& summary);

// The list of templates in the template manager. It asks its owner before the user moves the selection, so that the
// owner can offer to save the template it shows.
class QvTempletList : public CRichListBox {
public:
    explicit QvTempletList(IRichListBoxNotify* notify);

    void SetOwnerWnd(HWND owner) { m_owner = owner; }
    // Puts a row control for the summary into the row; FALSE when the row cannot hold it.
    BOOL AddTempletItem(int row, int subItem, BOOL redraw, const TemplOverviewItem& summary);
    // Null when the row has none.
    CQVTempletItem* GetTempletItem(int row) const { return GetSubItem<CQVTempletItem>(row, 0); }
    // A selection the owner makes itself. It counts as reported, so that a later key that does not move the
    // selection does not report it as new.
    void SelectRow(int row);
    void DeleteItem(int row);
    void ClearAllItem() override;

protected:
    bool CanChangeSelection() override;

private:
    HWND m_owner = nullptr;
};
