/*
 * Lets a rule's basis open its web page or picture on a click, and shows the picture in the grid's
 * tip while the mouse is over the text. Both ways get the picture's path from RequestPicture, but
 * only the tip asks to be told when a fetch is over.
 */
#include "result_tree/grid_proof_item.h"

#include <windows.h>

#include <shellapi.h>

#include "foundation/rule_pic_manager.h"
#include "result_tree/result_tree_grid.h"
#include "skin/hyper_link.h"

BOOL OpenInPictureViewer(const CString& path) {
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, MAX_PATH);
    const CString program = CString(system) + "\\rundll32.exe";
    // The viewer takes the rest of the line as the path, and would not understand quotes.
    const CString parameters = CString::Formatted("%s\\shimgvw.dll imageview_fullscreen %s", system, path);

    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.lpVerb = "open";
    request.lpFile = program;
    request.lpParameters = parameters;
    request.nShow = SW_SHOW;
    return ShellExecuteExA(&request);
}

IMPLEMENT_DYNAMIC(CGridProofItem, CGridUnderLineItem)

void CGridProofItem::OnLButtonDown(CPoint point) {
    if (!IsDisabled() && IsLink() && GetTextRect().PtInRect(point))
        Open();
}

void CGridProofItem::OnMouseMove(CPoint point) {
    CGridUnderLineItem::OnMouseMove(point);
    IsTextHot() && !IsDisabled() ? ShowPictureTip() : HidePictureTip();
}

void CGridProofItem::OnHotLeave() {
    HidePictureTip();
    CGridUnderLineItem::OnHotLeave();
}

// While the picture is still being fetched its path is empty, and the click opens nothing.
void CGridProofItem::Open() const {
    // The shell may serve messages, and this cell be gone before it returns.
    if (!m_basis.isPicture)
        CHyperLink::OpenLink(CString(m_basis.url));
    else if (const CString path = RequestPicture(nullptr); !path.IsEmpty())
        OpenInPictureViewer(path);
}

void CGridProofItem::ShowPictureTip() const {
    CResultTreeGrid* const grid = CResultTreeGrid::Of(*this);
    if (!grid || !m_basis.isPicture || m_basis.picMD5.IsEmpty() || m_basis.picType.IsEmpty())
        return;
    CPictureTipWnd& tip = grid->GetTipWnd();
    // Every mouse move over the text comes here; a tip that is already up is left as it is,
    // without another request.
    if (tip.IsWindowVisible())
        return;
    // RequestPicture needs the tip's window handle for the message that the picture has come, so a
    // tip without a window is given an empty picture first.
    if (!tip.GetSafeHwnd())
        tip.SetPicture({});
    tip.SetPicture(RequestPicture(tip), GetPictureName());
    const CRect cell = grid->ClientToScreen(GetRect());
    // The tip's top lies one and a half cell heights below the cell: for a cell 20 high with its
    // bottom at 200, that is 230.
    tip.ShowAt({cell.right, cell.bottom + cell.Height() * 3 / 2});
}

void CGridProofItem::HidePictureTip() const {
    if (CResultTreeGrid* const grid = m_basis.isPicture ? CResultTreeGrid::Of(*this) : nullptr)
        grid->GetTipWnd().Hide();
}

CString CGridProofItem::RequestPicture(HWND waiting) const {
    const int message = waiting ? static_cast<int>(WM_PICTURE_FETCHED) : CRulePicManager::kNoMessage;
    return CRulePicManager::GetInstance()->GetPicByUrlText(GetPictureName(), m_basis.picMD5, m_basis.url.ToStd(),
                                                           m_basis.picSize, waiting, message);
}
