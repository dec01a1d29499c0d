/*
 * Measures how showing a rule template in the tree and collecting the user's changes grows with
 * the number of rules. Each trial makes its template, window and tree before the clock starts; the
 * timed part loads the categories, opens them all, paints, unticks one rule and asks for the
 * changes. The answer is checked after the clock has stopped. Comparing 5000 rules with 500 gives
 * the figure.
 */
#include "bench/bench.h"
#include "side_windows/templates/rule_tree/complex_tree.h"
#include "support/wait.h"

namespace {

constexpr int kCategories = 10;

// A template of so many rules, each with two parameters and a scope, spread over the categories.
std::vector<TemplBigCategoryItem> Template(int rules) {
    std::vector<TemplBigCategoryItem> categories(kCategories);
    for (int index = 0; index < kCategories; ++index)
        categories[index].name = CString::Formatted("类别%d", index);
    for (int id = 0; id < rules; ++id) {
        TemplRuleItem rule;
        rule.ruleId = id;
        rule.isChecked = TRUE;
        rule.ruleName = CString::Formatted("规则%d", id);
        rule.according = "《规范》";
        rule.params = {{{1, TemplParamKind::Custom, TRUE, "200"}, "宽度", TRUE},
                       {{1, TemplParamKind::Expression, FALSE, "3"}, "层数", FALSE}};
        rule.components = {{"梁", {{"框架梁", TRUE}, {"次梁", FALSE}}}};
        // Deals the rules out in turn, so 500 rules give 50 to each category and rule 0 comes
        // first in category 0.
        categories[id % kCategories].rules.push_back(rule);
    }
    return categories;
}

// Shows the template, opens every category, unticks one rule, and asks what changed.
Trial ShowAndCollect(int rules) {
    // The tree is new in each trial, so that the rule unticked in an earlier one does not count as
    // a change.
    return [=] {
        const std::vector<TemplBigCategoryItem> categories = Template(rules);
        CWnd frame;
        frame.CreateEx(0, nullptr, "rules", WS_POPUP | WS_VISIBLE, {0, 0, 800, 600}, nullptr, 0);
        CQvComplexTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, frame.GetClientRect(), &frame, 1);
        tree.SetItemHeight(28);
        PumpMessages();
        std::vector<TemplRuleChange> changes;
        bool modified = false;
        const double seconds = Seconds([&] {
            tree.LoadCategories(categories);
            // Walks only the top level, where the categories are. Their children are loaded before
            // the expanding, since a tree view has nothing to open in an item without children.
            for (HTREEITEM item = tree.GetRootItem(); item; item = TreeView_GetNextSibling(tree.GetSafeHwnd(), item)) {
                static_cast<QvCTRootItem*>(tree.GetQvItem(item))->LoadChildren();
                tree.Expand(item, TVE_EXPAND);
            }
            // Paints now, within the measured time, instead of when the message queue next gets to
            // it.
            tree.UpdateWindow();
            // The first rule of the first category, rule 0. The template ticks every rule, so
            // unticking it makes exactly one change.
            const HTREEITEM first = TreeView_GetChild(tree.GetSafeHwnd(), tree.GetRootItem());
            static_cast<QvCTBaseItem*>(tree.GetQvItem(first))->SetChecked(FALSE);
            modified = tree.IsModified();
            tree.GetChanges(changes);
        });
        Require(modified && changes.size() == 1 && changes[0].ruleId == 0, "the one change is found");
        return seconds;
    };
}

// Ten times the rules may take 15 times as long.
const Figure kRuleTreeGrowth("rule_tree.growth", 15,
                             [] { return MedianRatio(ShowAndCollect(5000), ShowAndCollect(500)); });

}  // namespace
