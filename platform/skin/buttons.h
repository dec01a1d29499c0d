#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <vector>

#include "skin/button_base.h"
#include "skin/gdi_tool_box.h"
#include "skin/picture_strip.h"
#include "skin/skin_colours.h"

// A push button with a picture for each ButtonState; until it is given some, the library's plain ones.
class SKIN_API CSkinButton : public CButtonBase {
public:
    void SetPngPictures(HINSTANCE module, UINT id, int states = kButtonStateCount);
    // For pictures that carry the caption: the window's text is no longer drawn, and only names the button.
    void SetButtonBitmaps(HINSTANCE module, UINT id, int states = kButtonStateCount);
    void SetTextColor(COLORREF normal, COLORREF disabled);

protected:
    void Paint(CDC& dc, const CRect& client) override;
    virtual int GetPictureIndex() const { return static_cast<int>(GetState()); }
    const CPictureStrip& GetPictures() const { return m_pictures; }

private:
    CPictureStrip m_pictures;
    bool m_drawText = true;
    COLORREF m_textColor = TextStyle().color;
    COLORREF m_disabledTextColor = kSkinMutedText;
};

// A button that can have a coloured face under its pictures.
class SKIN_API CRichButton : public CSkinButton {
public:
    struct Colors {
        COLORREF face;
        COLORREF border;
    };

    void LoadImageFromResource(HINSTANCE module, UINT id, int states = kButtonStateCount) {
        SetPngPictures(module, id, states);
    }

    void SetDefaultColor(Colors colors) { SetColors(ButtonState::Normal, colors); }
    void SetHoverColor(Colors colors) { SetColors(ButtonState::Hover, colors); }
    void SetPressColor(Colors colors) { SetColors(ButtonState::Pressed, colors); }
    void SetFocusColor(Colors colors) { SetColors(ButtonState::Focused, colors); }
    void SetDisalbeColor(Colors colors) { SetColors(ButtonState::Disabled, colors); }

protected:
    void Paint(CDC& dc, const CRect& client) override;

private:
    void SetColors(ButtonState state, Colors colors);

    std::array<std::optional<Colors>, kButtonStateCount> m_colors;
};

// A split button. Its main part clicks; its right part, or the Down key, opens a menu whose choice reaches the parent
// as a command. After the usual pictures come two more: the right part under the mouse, and with the menu open.
class SKIN_API CQvMenuButton : public CSkinButton {
public:
    static constexpr int kStateCount = kButtonStateCount + 2;

    void LoadPngPictures(HINSTANCE module, UINT id) { SetButtonBitmaps(module, id, kStateCount); }
    void SetDropdownWidth(int width) { m_dropdownWidth = width; }
    void ClearMenuItems() { m_items.clear(); }
    void AddMenuItem(UINT command, const CString& text, bool enabled) { m_items.push_back({command, text, enabled}); }

protected:
    int GetPictureIndex() const override;

    DECLARE_MESSAGE_MAP()

private:
    struct MenuItem {
        UINT command;
        CString text;
        bool enabled;
    };

    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    LRESULT OnDialogCode(WPARAM key, LPARAM message);
    bool IsInDropdown(CPoint point) const { return point.x >= GetClientRect().right - m_dropdownWidth; }
    void ShowMenu();

    std::vector<MenuItem> m_items;
    int m_dropdownWidth = 0;
    bool m_overDropdown = false;
    bool m_menuOpen = false;
};

// A box with a text. A click changes it before the parent hears of the click.
class SKIN_API CQvCheckBox : public CButtonBase {
public:
    // The bitmap's pictures: clear, ticked, then if it has them clear under the mouse, and disabled.
    void LoadBitmaps(HINSTANCE module, UINT id, int count) {
        m_pictures = CPictureStrip::FromBitmap(module, id, count);
    }
    void SetTextColor(COLORREF color) { m_textColor = color; }

    BOOL GetCheck() const { return m_checked; }
    void SetCheck(BOOL checked);

protected:
    void Paint(CDC& dc, const CRect& client) override;
    void OnClicked() override;
    bool TakesEnter() const override { return false; }

    DECLARE_MESSAGE_MAP()

private:
    CPictureStrip m_pictures;
    COLORREF m_textColor = TextStyle().color;
    bool m_checked = false;
};
