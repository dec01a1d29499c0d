#pragma once

#include <windows.h>

#include "records/template_records.h"
#include "skin/gdi_tool_box.h"
#include "skin/qv_tree_ctrl.h"

class CQvComplexTree;
class QVCTInnerTree;

// The rows of the rule tree: categories, rules, and the tables under rules. Each draws itself and answers its own
// clicks; the tree (CQvComplexTree) owns them and collects from them what the user changed.

enum class RuleTreeKind { None = 0, Category = 1, Rule = 2, TableOwner = 3, TableHeader = 4, TableRow = 5 };

// The images of the state bitmap that a rule tree draws its boxes with.
enum class CheckImage { None = 1, Some = 2, All = 3 };

// The rule tree's ink, the white of its tables and editors, and the lines of its tables.
inline constexpr COLORREF kRuleTreeInk = RGB(68, 68, 68);
inline constexpr COLORREF kRuleTreePaper = RGB(255, 255, 255);
inline constexpr COLORREF kRuleTreeGrid = 0xACACAC;

// Draws one line of text in `rect` and answers where it went, shrunk to the text; `truncated`, when given, is told
// whether the text was cut.
CRect DrawRowText(CDC& dc, const CString& text, const CRect& rect, const TextStyle& style, BOOL* truncated = nullptr);

class QvCTBaseItem : public CQvTreeItem {
public:
    explicit QvCTBaseItem(RuleTreeKind kind, CString text = {}) : m_kind(kind), m_text(std::move(text)) {}

    RuleTreeKind GetKind() const { return m_kind; }
    const CString& GetText() const { return m_text; }
    BOOL IsChecked() const { return m_checked; }
    void SetChecked(BOOL checked) { m_checked = checked; }
    bool AreChildrenLoaded() const { return m_childrenLoaded; }

    // For the table rows, whose cell may be edited.
    virtual void SetCurrentCellValue(const CString&) {}
    virtual void SetCurrentCellText(const CString&) {}
    virtual BOOL HitTestCurrentCell(CPoint) { return FALSE; }
    virtual void ResetCurrentCell() {}

protected:
    CQvComplexTree& GetComplexTree() const;
    // Where the row's own content starts and ends, by its level.
    CRect ContentOf(const CRect& itemRect) const;
    // The 14-pixel box at the content's left edge; answers it.
    CRect DrawCheckBox(CDC& dc, const CRect& content, CheckImage image) const;

    bool m_childrenLoaded = false;
    BOOL m_checked = FALSE;
    CRect m_checkBox;
    CRect m_title;

private:
    const RuleTreeKind m_kind;
    const CString m_text;
};

// A big category, with a box that ticks all its rules.
class QvCTRootItem : public QvCTBaseItem {
public:
    explicit QvCTRootItem(const CString& name) : QvCTBaseItem(RuleTreeKind::Category, name) {}

    CheckImage GetCheckState() const { return m_state; }
    void SetCheckState(CheckImage state, BOOL redraw);
    // From its loaded rule rows.
    void UpdateCheckState(BOOL redraw);
    void LoadChildren();
    void SetChildrenChecked(BOOL checked);

    void OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) override;
    void OnClickExpandBox() override { LoadChildren(); }
    void OnLButtonDown(CPoint point) override;

private:
    CheckImage m_state = CheckImage::None;
};

// A rule without a table: its box, its name, and its basis as a web link or a picture.
class QvCTLeafItem : public QvCTBaseItem {
public:
    enum class Reference { None = 0, Link = 1, Picture = 2 };

    explicit QvCTLeafItem(const TemplRuleItem& rule, RuleTreeKind kind = RuleTreeKind::Rule);

    const TemplRuleItem& GetRule() const { return m_rule; }
    // Where the basis text was last drawn; empty without one.
    const CRect& GetLinkRect() const { return m_link; }

    void OnDrawItem(CDC& dc, const CRect& rect, QvTreeItemStatus status) override;
    void OnLButtonDown(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseleave() override;
    CString OnShowToolTip(CPoint point) override;

private:
    bool HasPicture() const { return m_reference == Reference::Picture && !m_rule.picture.urls.empty(); }
    void LeaveLink();

    CRect m_link;
    bool m_linkHot = false;
    BOOL m_basisTruncated = FALSE;
    const Reference m_reference;
    const TemplRuleItem m_rule;  // as loaded; never changed
};

// A rule with parameters or a component scope, whose table is built when it is first opened.
class QvCTTableOwnerItem : public QvCTLeafItem {
public:
    explicit QvCTTableOwnerItem(const TemplRuleItem& rule);
    ~QvCTTableOwnerItem() override;

    void LoadTable();
    const CString& GetDescription() const { return GetRule().conditionDescription; }
    bool IsDescriptionTruncated() const { return m_descriptionTruncated; }
    void SetDescriptionTruncated(bool truncated) { m_descriptionTruncated = truncated; }
    // Null until the table with the scope is built.
    QVCTInnerTree* GetScopeTree() const { return m_scopeTree.get(); }
    void SetScopeTree(std::unique_ptr<QVCTInnerTree> tree);

    void OnClickExpandBox() override { LoadTable(); }

private:
    bool m_descriptionTruncated = false;
    std::unique_ptr<QVCTInnerTree> m_scopeTree;
};
