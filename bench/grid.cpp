/*
 * Measures how the tree grid's work grows with its rows, in a real window that is painted as part
 * of the timed work. A trial builds a ShownTree before the clock starts, then either opens and
 * closes all its levels or sends 40 inputs near the end of the list. MedianRatio compares a large
 * tree with a small one, and each figure answers the worst of its cases. After each step a check
 * makes sure that something happened, since an ignored input would look fast.
 */
#include <algorithm>

#include "afx/app.h"
#include "bench/bench.h"
#include "grid/tree_grid_ctrl.h"
#include "support/wait.h"

namespace {

constexpr int kColumns = 5;
// The fan-out sets the depth: 10,000 rows make two levels at 100 children a node, but 13 levels at
// 2.
constexpr int kWide = 100;
constexpr int kDeep = 2;

// A shown tree of `rows` nodes, each with up to `fanOut` children.
class ShownTree {
public:
    ShownTree(int rows, int fanOut) : m_rows(rows) {
        m_frame.CreateEx(0, nullptr, "grid", WS_POPUP | WS_VISIBLE, {0, 0, 900, 600}, nullptr, 0);
        grid.SetRowHeight(22);
        grid.Create(WS_VISIBLE, m_frame.GetClientRect(), &m_frame, 1);
        for (int column = 0; column < kColumns; ++column)
            grid.InsertColumn(column, {"列", LVCFMT_LEFT, column == 0 ? 400 : 110});

        // Holds the nodes in the order of their making, with the root at index 0, so node i goes
        // under nodes[i / fanOut]. With a fan-out of 2, nodes 0 and 1 go under the root, 2 and 3
        // under node 0, 4 and 5 under node 1. These are plain pointers; they rely on the parent to
        // keep each node alive.
        std::vector<CTreeNode*> nodes{&grid.GetRootNode()};
        for (int i = 0; i < rows; ++i) {
            const auto node = boost::make_shared<CTreeNode>();
            node->SetRow(boost::make_shared<CTreeGridRow>());
            node->GetRow()->AddItem(boost::make_shared<CGridHandleItem>(CString::Formatted("构件 %d", i)));
            for (int column = 1; column < kColumns; ++column)
                node->GetRow()->AddItem(boost::make_shared<CNoBorderItem>("说明"));
            nodes[i / fanOut]->AddChild(node);
            nodes.push_back(node.get());
        }
        grid.GetRootNode().InsertHiddenRows();
        // Handles what building the tree has queued, so that it does not fall into the measured
        // time.
        PumpMessages();
    }

    void ExpandAll() { Repeat(&CTreeNode::ExpandOneLevel, m_rows); }
    void CollapseAll() { Repeat(&CTreeNode::CollapseOneLevel, grid.GetRootNode().GetChildren().size()); }

private:
    // Takes one level at a time until the wanted number of rows is shown. A step that changes
    // nothing fails the figure; otherwise the loop would never end.
    void Repeat(void (CTreeNode::*step)(), int wantedRows) {
        while (grid.GetRowCount() != wantedRows) {
            const int before = grid.GetRowCount();
            (grid.GetRootNode().*step)();
            grid.UpdateWindow();
            Require(grid.GetRowCount() != before, "a level was opened or closed");
        }
    }

    const int m_rows;
    // Declared before the grid, so that it is destroyed after it: the grid is a child of this
    // window.
    CWnd m_frame;

public:
    CTreeGridCtrl grid;
};

Trial Toggling(int rows, int fanOut) {
    return [=] {
        ShownTree tree(rows, fanOut);
        return Seconds([&] {
            tree.ExpandAll();
            tree.CollapseAll();
        });
    };
}

// One input and its undoing; `step` alternates between 0 and 1.
using Input = void (*)(CGridCtrl& grid, int step);

void ArrowKey(CGridCtrl& grid, int step) {
    MSG key{grid, WM_KEYDOWN, WPARAM(step ? VK_DOWN : VK_UP), 0, 0, {}};
    AfxDispatchMessage(&key);
    // Step 0 must land on the last row but one and step 1 on the last, so the selection has to
    // start on the last row.
    Require(grid.GetSelectedCell()->row == grid.GetRowCount() - 2 + step, "the selection moved");
}

void MouseMove(CGridCtrl& grid, int step) {
    const int row = grid.GetRowCount() - 2 + step;
    const CPoint point = grid.GetCellRect(row, 1).CenterPoint();
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    Require(grid.GetHotCell() == grid.GetCell(row, 1), "the hot cell moved");
}

// Starts with a page up, since at the end of the list a page down would move nothing.
void PageScroll(CGridCtrl& grid, int step) {
    const int top = grid.GetTopIndex();
    grid.SendMessage(WM_VSCROLL, step ? SB_PAGEDOWN : SB_PAGEUP);
    Require(grid.GetTopIndex() != top, "the list scrolled");
}

Trial NearTheEnd(int rows, Input input) {
    return [=] {
        ShownTree tree(rows, kWide);
        tree.ExpandAll();
        tree.grid.SetFocus();
        // Goes to the last row, where anything that walks the rows from the top costs the most.
        // The 40 inputs are 20 moves and their undoing, so each pair begins from the same place.
        tree.grid.MoveSelection(rows - 1, 0);
        PumpMessages();
        return Seconds([&] {
            for (int i = 0; i < 40; ++i) {
                input(tree.grid, i % 2);
                tree.grid.UpdateWindow();
            }
        });
    };
}

// Ten times the rows may take 15 times as long, in the wide tree as in the deep one.
const Figure toggleGrowth("grid.toggle_growth", 15, [] {
    double worst = 0;
    for (const int fanOut : {kWide, kDeep})
        worst = std::max(worst, MedianRatio(Toggling(100'000, fanOut), Toggling(10'000, fanOut)));
    return worst;
});

// A hundred times the rows may at most double the time: a single input should hardly depend on the
// length of the list.
const Figure inputGrowth("grid.input_growth", 2, [] {
    double worst = 0;
    for (const Input input : {ArrowKey, MouseMove, PageScroll})
        worst = std::max(worst, MedianRatio(NearTheEnd(100'000, input), NearTheEnd(1'000, input)));
    return worst;
});

}  // namespace
