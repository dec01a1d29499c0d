#pragma once

#include "afx/wnd.h"
#include "kelvora/host.h"
#include "result_tree/directors.h"
#include "skin/picture_tip_wnd.h"

// What the cells of a tree grid need from around it: the window that owns the grid, the host and the picture tip.
class CResultWndHelper {
public:
    CResultWndHelper(CWnd* owner, CWnd* grid) : m_owner(owner) { m_tipWnd.SetParentWnd(grid); }

    CWnd* GetOwner() const { return m_owner; }
    CPictureTipWnd& GetTipWnd() { return m_tipWnd; }
    void DestroyTipWindow() { m_tipWnd.DestroyWindow(); }

    // Without a host nothing is located or fixed, and every level is sorted by its texts.
    void SetCallback(IKelvoraHost* host) { m_host = host; }
    IKelvoraHost* GetCallback() const { return m_host; }

    void SetRestoreDirector(IRestoreWindowDirector* director) { m_restoreDirector = director; }
    bool IsOwnerZoomed() const { return m_restoreDirector && m_restoreDirector->IsZoomed(); }
    void RestoreOwner() const {
        if (IsOwnerZoomed())
            m_restoreDirector->OnMaxWnd();
    }

private:
    CPictureTipWnd m_tipWnd;
    CWnd* const m_owner;
    IRestoreWindowDirector* m_restoreDirector = nullptr;
    IKelvoraHost* m_host = nullptr;
};
