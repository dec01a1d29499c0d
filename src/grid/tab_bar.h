#pragma once

#include <boost/smart_ptr/make_shared.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

#include "afx/wnd.h"

class ITabBarNotify {
public:
    // After every click in the bar, also when the tab stayed the same. -1 when none is current.
    virtual void OnTabChanged(int index) = 0;

protected:
    ~ITabBarNotify() = default;
};

class CTabBarItem {
public:
    explicit CTabBarItem(CString text) : m_text(std::move(text)) {}
    virtual ~CTabBarItem() = default;

    const CString& GetText() const { return m_text; }
    BOOL IsSelected() const { return m_selected; }
    void SetSelected(BOOL selected) { m_selected = selected; }

    // Black pixels are transparent.
    virtual void Draw(CDC& dc, const CRect& rect);

protected:
    void DrawCaption(CDC& dc, const CRect& rect, COLORREF color) const;

private:
    CString m_text;
    bool m_selected = false;
};

// A row of equally wide tabs, of which one at most is current.
class CTabBar : public CWnd {
    DECLARE_DYNAMIC(CTabBar)

public:
    // Answers the tab's index.
    int AddItem(boost::shared_ptr<CTabBarItem> item);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Null and empty when there is no such tab.
    CTabBarItem* GetItem(int index) const;
    CRect GetItemRect(int index) const;

    int GetCurSel() const { return m_current; }
    // Does not notify. FALSE when there is no such tab.
    BOOL SetCurSel(int index);
    // Not owned.
    void SetNotify(ITabBarNotify* notify) { m_notify = notify; }

protected:
    virtual void DrawItems(CDC& dc);

    DECLARE_MESSAGE_MAP()

private:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);

    std::vector<boost::shared_ptr<CTabBarItem>> m_items;
    int m_current = -1;
    ITabBarNotify* m_notify = nullptr;
};
