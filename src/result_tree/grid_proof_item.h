#pragma once

#include "grid/grid_under_line_item.h"
#include "models/results/result_item.h"

// Shows a local picture full screen in the system's viewer; FALSE when that could not be started.
BOOL OpenInPictureViewer(const CString& path);

// The basis of an error's rule. A click opens its web page or its picture; the picture also shows under the mouse.
class CGridProofItem : public CGridUnderLineItem {
    DECLARE_DYNAMIC(CGridProofItem)

public:
    explicit CGridProofItem(RuleBasisInfo basis) : CGridUnderLineItem(basis.according), m_basis(std::move(basis)) {}

    void OnLButtonDown(CPoint point) override;
    void OnMouseMove(CPoint point) override;

protected:
    bool IsLink() const override { return !m_basis.url.IsEmpty(); }
    void DrawBackground(CDC&, const CRect&, const GridColorScheme&) override {}
    void OnHotLeave() override;

private:
    void Open() const;
    void ShowPictureTip() const;
    void HidePictureTip() const;
    CString GetPictureName() const { return m_basis.picMD5 + "." + m_basis.picType; }
    // Empty while the picture is being fetched; `waiting` is then told when it has come.
    CString RequestPicture(HWND waiting) const;

    const RuleBasisInfo m_basis;
};
