#pragma once

#include <windows.h>

#include "result_tree/directors.h"
#include "skin/buttons.h"
#include "skin/dialog_base.h"
#include "skin/search_edit.h"
#include "skin/statics.h"

// The strip along the bottom of the result window: a search box, the previous and next match, which match is shown,
// and whether ignored errors are hidden. The searching is the director's.
class CDlgErrorSearchBar : public CQvDlgBase {
    DECLARE_DYNAMIC(CDlgErrorSearchBar)

public:
    explicit CDlgErrorSearchBar(CWnd* parent = nullptr);

    // Before the window is created.
    void SetSearchDirector(IErrorSearchDirector* director) { m_searchDirector = director; }
    void SetHideIgnoredDirector(IHideIgnoredItemsDirector* director) { m_hideIgnoredDirector = director; }
    void SetHideIgnored(int hide);

    // Forgets the search, and has the director drop its matches.
    void Reset();
    void HideIgnoredCheckBox(BOOL hide);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    DECLARE_MESSAGE_MAP()

private:
    void Search();
    void OnPrev() { Step(-1); }
    void OnNext() { Step(1); }
    void Step(int direction);
    void OnTextChanged();
    void OnHideIgnored();
    void ShowMatch();
    void ShowText(const CString& text, const TextStyle& style);
    void ClearMatches();
    void LayOut();
    BOOL OnEraseBkgnd(CDC* dc);

    CQvRichEdit m_searchBox;
    CRichButton m_prev;
    CRichButton m_next;
    CRichStatic m_resultText;
    IErrorSearchDirector* m_searchDirector = nullptr;
    IHideIgnoredItemsDirector* m_hideIgnoredDirector = nullptr;
    int m_matchCount = -1;
    int m_currentMatch = -1;  // from 1
    CQvCheckBox m_hideIgnoredBox;
    int m_hideIgnored = 0;
};
