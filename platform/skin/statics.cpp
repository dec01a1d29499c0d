/*
 * Paints several small display controls, which store their content and draw it when Paint is
 * called. The animated one keeps no current frame: its timer only asks for a repaint, and the
 * frame is worked out from the system clock. The progress bar draws picture and text in two
 * passes, one clipped to the part not yet reached and one to the part filled.
 */
#include "skin/statics.h"

#include <algorithm>
#include <utility>

namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr int kFullPercent = 100;

enum ProgressPicture { kTrack, kBar, kDisabledBar, kProgressPictureCount };
// The text's colour over each picture, so that it reads wherever the bar has reached.
constexpr COLORREF kProgressInk[kProgressPictureCount] = {kSkinInk, RGB(255, 255, 255), kSkinInk};

TEXTMETRICA MetricsOf(HDC dc, const TextStyle& style) {
    const CGdiSelection font(dc, CGdiToolBox::GetFont(style));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics;
}

}  // namespace

void CRichStatic::ModifyText(size_t index, const CString& text) {
    if (index < m_pieces.size())
        m_pieces[index].text = text;
    Redarw();
}

void CRichStatic::Redarw() {
    CString text;
    for (const Piece& piece : m_pieces)
        text += piece.text;
    SetWindowText(text);
}

void CRichStatic::Paint(CDC& dc, const CRect& client) {
    // The tallest piece is looked up next, which needs at least one.
    if (m_pieces.empty())
        return;
    const auto tallest = std::ranges::max_element(m_pieces, {}, [](const Piece& piece) { return piece.style.height; });
    const TEXTMETRICA line = MetricsOf(dc, tallest->style);
    // The tallest line is centred and sets the baseline: in a height of 40, a line of 20 with
    // ascent 16 puts it at 26, and a piece with ascent 12 then starts at 14.
    const int baseline = client.top + (client.Height() - line.tmHeight) / 2 + line.tmAscent;
    CRect rest = client;
    for (const Piece& piece : m_pieces) {
        if (rest.left >= rest.right)
            break;
        rest.top = baseline - MetricsOf(dc, piece.style).tmAscent;
        CGdiToolBox::DrawText(dc, piece.text, rest, piece.style, DT_SINGLELINE | DT_END_ELLIPSIS);
        rest.left += CGdiToolBox::GetTextExtent(dc, piece.text, piece.style).cx + 1;
    }
}

void CRichPicture::LoadIcon(HINSTANCE module, UINT id) {
    m_module = module;
    m_iconId = id;
    Invalidate();
}

void CRichPicture::Paint(CDC& dc, const CRect& client) {
    CGdiToolBox::DrawIcon(dc, m_module, m_iconId, client.Centered(m_size));
}

bool CAnimation::Load(HINSTANCE module, UINT id) {
    std::vector<CImage> frames = CImage::LoadFrames(module, id, "GIF");
    if (frames.empty())
        return false;
    m_frames = std::move(frames);
    return true;
}

UINT CAnimation::GetFrameMs() const {
    constexpr UINT kShortestFrameMs = 20;
    // The first frame's delay serves for all. The lower limit also keeps an animation whose delay
    // is 0 from counting as a still picture.
    return m_frames.size() > 1 ? std::max(m_frames.front().GetDelayMs(), kShortestFrameMs) : 0;
}

void CAnimation::Draw(HDC dc, const CRect& area) const {
    if (m_frames.empty())
        return;
    const UINT frameMs = GetFrameMs();
    // With four frames at 100 ms, tick 1350 gives 13 and so frame 1. A late repaint skips frames
    // instead of slowing the animation.
    const CImage& frame = m_frames[frameMs ? GetTickCount() / frameMs % m_frames.size() : 0];
    frame.Draw(dc, area.Centered(frame.GetSize()));
}

BEGIN_MESSAGE_MAP(CRichGif, CSkinControl)
    AFX_HANDLE(WM_TIMER, self.Invalidate())
END_MESSAGE_MAP()

void CRichGif::Draw() {
    const UINT frameMs = m_animation.GetFrameMs();
    frameMs ? SetTimer(kFrameTimer, frameMs) : KillTimer(kFrameTimer);
    Invalidate();
}

void CRichGif::UnLoad() {
    // With no frames left, Draw stops the timer and has the control repainted empty.
    m_animation = {};
    Draw();
}

void CSkinProgressCtrl::SetBitmp(HINSTANCE module, UINT id) {
    m_pictures = CPictureStrip::FromBitmap(module, id, kProgressPictureCount);
    Invalidate();
}

void CSkinProgressCtrl::SetPos(int percent) {
    m_percent = std::clamp(percent, 0, kFullPercent);
    Invalidate();
}

void CSkinProgressCtrl::Paint(CDC& dc, const CRect& client) {
    const ProgressPicture bar = IsWindowEnabled() ? kBar : kDisabledBar;
    const CRect filled(client.TopLeft(), CSize(client.Width() * m_percent / kFullPercent, client.Height()));
    const CRect rest(filled.right, client.top, client.right, client.bottom);
    const CString text = GetWindowText();
    // Each part of the text in the colour that reads on the part of the bar beneath it.
    for (const auto& [part, picture] : {std::pair{rest, kTrack}, std::pair{filled, bar}}) {
        // Each pass needs the clip as it was, since narrowing the first part's clip to the second
        // part would leave nothing.
        const CSavedDC saved(dc);
        dc.IntersectClipRect(part);
        // Drawn over the whole client under the clip, so the bar is uncovered as it grows, not
        // squeezed: 30 percent of 200 pixels shows its first 60.
        m_pictures.Draw(dc, picture, client);
        CGdiToolBox::DrawText(dc, text, client, TextStyle{.color = kProgressInk[picture]},
                              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    }
}
