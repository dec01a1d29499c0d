/*
 * Opens the dialog that chooses floors and component subclasses, works it through messages to its
 * controls, and checks when a start is possible and what selection comes out. Open hands over the
 * scope and creates the dialog; the toggles and Press then act on it, and GetSelection is read
 * after the start button. The dialog runs modeless, so the test keeps control between the steps.
 */
#include <gtest/gtest.h>

#include "check_windows/range/dlg_check_rang.h"
#include "resources/main_window.h"
#include "resources/module.h"
#include "support/window_driver.h"

namespace {

NamedStringList Kind(std::string name, std::vector<std::string> subclasses) {
    return {std::move(name), CDataArray<std::string>(std::move(subclasses))};
}

// A modeless run, with the keys that a user would press sent to the controls.
class CheckRangeWindowTest : public testing::Test {
protected:
    void Open(const std::string& currentFloor, const std::vector<std::string>& floors,
              const std::vector<NamedStringList>& components) {
        // Has to come before Create, as the controls are filled from the scope when the dialog is
        // set up.
        range.SetScope(currentFloor, floors, components);
        // Stays alive until the end of this method and so covers Create, which looks up the
        // dialog's template.
        const CAutoSetResHandle resources;
        ASSERT_TRUE(range.Create(IDD_CHECK_RANGE, nullptr));
        range.ShowWindow(SW_SHOW);
        list = dynamic_cast<CRichListBox*>(CWnd::FromHandlePermanent(driver::FindControl(range, IDC_CHECK_LIST)));
        tree = dynamic_cast<CMutiTreeCtrl*>(CWnd::FromHandlePermanent(driver::FindControl(range, IDC_COMPONENT_TREE)));
        // Either pointer is null if the control is absent or of another class. A failure here
        // leaves only this method; the test itself goes on.
        ASSERT_TRUE(list && tree);
    }
    std::vector<bool> TickedFloors() const {
        std::vector<bool> ticked;
        for (int item = 0; item < list->GetCount(); ++item)
            ticked.push_back(list->GetSubItem<CQVCheckBoxCtrl>(item, 0)->GetCheck());
        return ticked;
    }
    bool CanStart() const { return IsWindowEnabled(GetDlgItem(range, IDC_START_RANGE)) != FALSE; }
    // Goes straight to the dialog and is handled before the call returns. A disabled button would
    // not stop it, so the tests ask CanStart separately.
    void Press(int id) { range.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(range, id))); }
    void ToggleFloor(int item) {
        // The space key acts on the selected row, so the row has to be selected first.
        list->SetCurSel(item);
        list->SendMessage(WM_KEYDOWN, VK_SPACE);
    }
    void ToggleBox(HTREEITEM item) {
        tree->SelectItem(item);
        tree->SendMessage(WM_KEYDOWN, VK_SPACE);
    }
    // The item of that text among the children of `parent`.
    HTREEITEM Child(HTREEITEM parent, const CString& text) const {
        for (const HTREEITEM child : tree->GetChildItems(parent)) {
            if (tree->GetItemText(child) == text)
                return child;
        }
        return nullptr;
    }

    CDlgCheckRang range{nullptr};
    CRichListBox* list = nullptr;
    CMutiTreeCtrl* tree = nullptr;
};

TEST_F(CheckRangeWindowTest, OnlyTheCurrentFloorAndEverySubclassStartChosen) {
    Open("1F", {"1F", "2F", "1F", "3F"}, {Kind("墙", {"剪力墙", "砌体墙"}), Kind("门", {}), Kind("梁", {"框架梁"})});
    // The name "1F" is in the list twice, and both rows start ticked because floors are matched by
    // name.
    EXPECT_EQ(TickedFloors(), (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(CanStart());

    // Select-all only ticks; the tree is left as it is.
    ToggleFloor(0);
    // Row 0 was just cleared and row 2 is still ticked. From this mixture the button ticks all
    // four rows; it does not flip each one.
    Press(IDC_SELECT_ALL_FLOORS);
    EXPECT_EQ(TickedFloors(), (std::vector<bool>(4, true)));

    // Clearing every subclass stops a start; one of them makes it possible again.
    const HTREEITEM root = tree->GetRootItem();
    // All boxes start ticked, so one toggle of the root clears the whole tree.
    ToggleBox(root);
    EXPECT_FALSE(CanStart());
    ToggleBox(Child(Child(root, "梁"), "框架梁"));
    EXPECT_TRUE(CanStart());
    // Ticked after the subclass of the later class, so the order of ticking differs from the order
    // in the tree.
    ToggleBox(Child(Child(root, "墙"), "砌体墙"));

    // The choice comes back in the order of the list and the tree; a class with nothing chosen is left out.
    Press(IDC_START_RANGE);
    std::vector<std::string> floors;
    std::vector<NamedStringList> components;
    range.GetSelection(floors, components);
    EXPECT_EQ(floors, (std::vector<std::string>{"1F", "2F", "1F", "3F"}));
    // Of three classes two remain: "门" has no subclasses and so nothing chosen. "墙" comes first,
    // though it was ticked last, and brings only its one ticked subclass.
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0].name, "墙");
    EXPECT_EQ(std::vector<std::string>(components[0].values.begin(), components[0].values.end()),
              std::vector<std::string>{"砌体墙"});
    EXPECT_EQ(components[1].name, "梁");
}

TEST_F(CheckRangeWindowTest, NoStartWithoutAFloorOrWithClassesAlone) {
    // The current floor is not among the floors, so no row starts ticked.
    Open("9F", {"1F", "2F"}, {Kind("门", {})});
    EXPECT_EQ(TickedFloors(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(CanStart());
    ToggleFloor(1);
    EXPECT_EQ(TickedFloors(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(CanStart()) << "a class without subclasses is never chosen";
}

}  // namespace
