#pragma once

#include <windows.h>

#include "afx/wnd.h"
#include "skin/scroll_wnd.h"
#include "skin/splitter_bar.h"

// What the left pane's buttons ask of the template manager.
class ITempletSetBodyNotify {
public:
    virtual void OnRenameTemplet() = 0;
    virtual void OnDeleteTemplet() = 0;

protected:
    ~ITempletSetBodyNotify() = default;
};

// The left pane: the template list over the rename and delete buttons. It places what the manager created in it.
class QvTempletSetLeftWnd : public CWnd {
public:
    void SetNotify(ITempletSetBodyNotify* notify) { m_notify = notify; }
    void SetChildren(CWnd* list, CWnd* rename, CWnd* remove);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnSize(UINT type, int width, int height);
    void LayOut();

    ITempletSetBodyNotify* m_notify = nullptr;
    CWnd* m_list = nullptr;
    CWnd* m_rename = nullptr;
    CWnd* m_delete = nullptr;
};

// The right pane: the shown template's title and info line over its rule tree.
class QvTempletSetRightWnd : public CWnd {
public:
    void SetChildren(CWnd* tree, CWnd* title, CWnd* info);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnSize(UINT type, int width, int height);
    void LayOut();

    CWnd* m_tree = nullptr;
    CWnd* m_title = nullptr;
    CWnd* m_info = nullptr;
};

// The template manager's middle: the two panes and the splitter between them. The left pane keeps the width the user
// gave it.
class QvTempletSetBodyWnd : public CWnd {
public:
    BOOL Create(CWnd* parent);
    void SetNotify(ITempletSetBodyNotify* notify) { m_left.SetNotify(notify); }
    CWnd* GetLeftWnd() { return &m_left; }
    CWnd* GetRightWnd() { return &m_right; }
    void SetLeftChildren(CWnd* list, CWnd* rename, CWnd* remove) { m_left.SetChildren(list, rename, remove); }
    void SetRightChildren(CWnd* tree, CWnd* title, CWnd* info) { m_right.SetChildren(tree, title, info); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OnSize(UINT type, int width, int height);

    QvTempletSetLeftWnd m_left;
    QvTempletSetRightWnd m_right;
    CQvSplitterbar m_splitter;
};
