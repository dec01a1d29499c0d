#pragma once

#include <windows.h>

#include <vector>

#include "side_windows/templates/rule_tree/rule_tree_items.h"

// One cell of a rule's table.
struct CTCellInfo {
    enum Type { kEmpty = 0, kCaption = 1, kText = 2, kCheck = 3, kDescription = 4, kScope = 5, kChoice = 6 };

    int type = kCaption;
    int weight = 1;
    CString text;
    BOOL hasCheckBox = FALSE;
    BOOL checked = FALSE;
    BOOL hasValue = FALSE;
    CString value;
    std::vector<CString> choices;
    int column = -1;
    CRect cellRect;
    CRect textRect;
    BOOL textTruncated = FALSE;
    CRect checkBoxRect;
    CRect valueRect;
    BOOL valueTruncated = FALSE;
};

// Lays cells side by side by their weights, between separators. Answers where the separators are.
std::vector<int> LayOutCells(std::vector<CTCellInfo>& cells, const CRect& rect);

// Writes the text one character at a time, wrapping where a character does not fit, and ends in "..." where the
// rectangle does. A lead byte takes the byte after it. Answers whether the text was cut.
BOOL DrawWrappedText(CDC& dc, const CRect& rect, int lineHeight, const CString& text);

// The header row of a rule's table.
class QvCTListHeaderItem : public QvCTBaseItem {
public:
    explicit QvCTListHeaderItem(std::vector<CTCellInfo> cells)
        : QvCTBaseItem(RuleTreeKind::TableHeader, "list-header"), m_cells(std::move(cells)) {}

    void OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) override;
    CString OnShowToolTip(CPoint point) override;

private:
    std::vector<CTCellInfo> m_cells;
};

// A row of a rule's table: the parameter at its index, and the cells that span the rows.
class QvCTListRowItem : public QvCTBaseItem {
public:
    QvCTListRowItem(std::vector<CTCellInfo> cells, int rowIndex)
        : QvCTBaseItem(RuleTreeKind::TableRow, "list-row"), m_cells(std::move(cells)), m_rowIndex(rowIndex) {}

    int GetRowIndex() const { return m_rowIndex; }
    // Where each cell was last drawn, in the tree's client coordinates.
    const std::vector<CTCellInfo>& GetCells() const { return m_cells; }
    QvCTTableOwnerItem* GetTableOwner() const;
    // The cell of the row's parameter; null in a filler row.
    CTCellInfo* GetParamCell();

    void SetCurrentCellValue(const CString& text) override;
    void SetCurrentCellText(const CString& text) override;
    BOOL HitTestCurrentCell(CPoint point) override;
    void ResetCurrentCell() override { m_currentCell = -1; }
    // The position of the first cell whose rectangle, or text rectangle, holds the point; -1 for none.
    int HitTestCell(CPoint point, BOOL byText) const;

    void OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) override;
    void OnLButtonDown(CPoint point) override;
    CString OnShowToolTip(CPoint point) override;
    // Draws what spans the rows from `first` to `last`, on the first row of a visible run.
    void DrawSpanningCells(CDC& dc, int first, int last);
    // Opens the inline edit on the cell's value, as a click there does.
    void StartValueEdit(int cell);

private:
    void DrawCells(CDC& dc);
    void DrawEmptyCell(CDC& dc, CTCellInfo& cell, bool spanning);
    void DrawTextCell(CDC& dc, CTCellInfo& cell);
    void DrawChoiceCell(CDC& dc, CTCellInfo& cell);
    void ShowCellDropList(int cell);
    bool IsCellCutOff(const CTCellInfo& cell) const;
    const QvCTListRowItem* RowAbove() const;

    std::vector<CTCellInfo> m_cells;
    int m_currentCell = -1;
    const int m_rowIndex;
};
