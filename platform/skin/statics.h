#pragma once

#include <windows.h>

#include <vector>

#include "afx/image.h"
#include "skin/control.h"
#include "skin/gdi_tool_box.h"
#include "skin/picture_strip.h"

// One line of differently styled pieces on a common baseline. Changes show with Redarw, which also makes the pieces
// the window's text.
class SKIN_API CRichStatic : public CSkinControl {
public:
    void AddString(const CString& text, const TextStyle& style) { m_pieces.push_back({text, style}); }
    void ModifyText(size_t index, const CString& text);
    void Clear() { m_pieces.clear(); }
    void Redarw();

protected:
    void Paint(CDC& dc, const CRect& client) override;

private:
    struct Piece {
        CString text;
        TextStyle style;
    };

    std::vector<Piece> m_pieces;
};

// An icon, centred in the control.
class SKIN_API CRichPicture : public CSkinControl {
public:
    void SetPicSize(CSize size) { m_size = size; }
    void LoadIcon(HINSTANCE module, UINT id);

protected:
    void Paint(CDC& dc, const CRect& client) override;

private:
    CSize m_size;
    HINSTANCE m_module = nullptr;
    UINT m_iconId = 0;
};

// The frames of a GIF resource, shown by the clock.
class SKIN_API CAnimation {
public:
    // On failure the frames stay as they were.
    bool Load(HINSTANCE module, UINT id);
    // How often to draw again; 0 for a still picture or none.
    UINT GetFrameMs() const;
    // Centred, at its own size.
    void Draw(HDC dc, const CRect& area) const;

private:
    std::vector<CImage> m_frames;
};

// An animation, centred in the control.
class SKIN_API CRichGif : public CSkinControl {
public:
    // On failure the control stays as it was.
    BOOL Load(HINSTANCE module, UINT id) { return m_animation.Load(module, id); }
    // Starts it.
    void Draw();
    void UnLoad();

protected:
    void Paint(CDC& dc, const CRect& client) override { m_animation.Draw(dc, client); }

    DECLARE_MESSAGE_MAP()

private:
    CAnimation m_animation;
};

// A bar from 0 to 100 with a text on it, which is the window's.
class SKIN_API CSkinProgressCtrl : public CSkinControl {
public:
    // Three pictures side by side: the track, the bar, and the bar while it is disabled.
    void SetBitmp(HINSTANCE module, UINT id);
    void SetText(const CString& text) { SetWindowText(text); }
    void SetPos(int percent);
    void EnableCtrl(BOOL enable) { EnableWindow(enable); }

protected:
    void Paint(CDC& dc, const CRect& client) override;

private:
    CPictureStrip m_pictures;
    int m_percent = 0;
};
