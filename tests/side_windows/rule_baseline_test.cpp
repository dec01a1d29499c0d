/*
 * Checks how the state of a rule tree is compared with, and committed into, the baseline taken
 * from a template. The fixture builds three rules, hands their categories to the baseline and
 * keeps a matching state for each rule. The tests edit these states and ask the baseline whether
 * they differ, and in what. Commit moves the baseline on to the edited values, so later
 * comparisons start from there.
 */
#include "side_windows/templates/rule_tree/rule_baseline.h"

#include <gtest/gtest.h>

namespace {

using enum TemplParamKind;

// A rule with a custom parameter and an expression of the same id, and a class that stands in two groups.
TemplRuleItem Rule(int id) {
    TemplRuleItem rule;
    rule.ruleId = id;
    rule.isChecked = TRUE;
    rule.ruleName = CString::Formatted("规则%d", id);
    rule.params = {{{1, Custom, TRUE, "200"}, "宽度", TRUE}, {{1, Expression, FALSE, "3"}, "层数", FALSE}};
    // Flattened, the two groups give position 0 = 框架梁 (ticked), 1 = 次梁 (not ticked) and 2 = 框架梁
    // again (not ticked). Positions 0 and 2 agree in class and subclass but not in the tick, so a
    // lookup by name alone would report a change in an untouched rule.
    rule.components = {{"梁", {{"框架梁", TRUE}, {"次梁", FALSE}}}, {"梁", {{"框架梁", FALSE}}}};
    return rule;
}

// What the tree reads back from a rule that nobody has touched.
TemplRuleState StateOf(const TemplRuleItem& rule) {
    TemplRuleState state{rule.ruleId, rule.isChecked, {}, CRuleBaseline::FlattenComponents(rule)};
    for (const TemplParamInfo& param : rule.params)
        state.params.push_back(param);
    return state;
}

struct RuleBaselineTest : testing::Test {
    void SetUp() override {
        categories = {{"强条", {Rule(7), Rule(3)}}, {"构造", {Rule(5)}}};
        baseline.Reset(categories);
        // The states keep the order of the template, which is not that of the ids: states[0] is
        // rule 7, states[1] is rule 3 and states[2] is rule 5.
        for (const auto& category : categories) {
            for (const auto& rule : category.rules)
                states.push_back(StateOf(rule));
        }
    }

    std::vector<TemplBigCategoryItem> categories;
    CRuleBaseline baseline;
    std::vector<TemplRuleState> states;
};

}  // namespace

TEST_F(RuleBaselineTest, AnUntouchedTemplateHasNoChangesThoughAClassStandsInTwoGroups) {
    EXPECT_FALSE(baseline.IsModified(states));
    EXPECT_TRUE(baseline.GetChanges(states).empty());
    EXPECT_FALSE(CRuleBaseline().IsModified({}));
}

TEST_F(RuleBaselineTest, ChangesHoldOnlyWhatDiffersInRuleIdOrder) {
    states[0].checked = FALSE;               // rule 7
    states[1].params[1].value = "4";         // rule 3's expression
    states[2].components[2].checked = true;  // rule 5's second 框架梁
    const std::vector<TemplRuleChange> changes = baseline.GetChanges(states);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].ruleId, 3);
    // A change carries the rule's current tick even if only a parameter differs, so a tick in a
    // change does not mean that the tick was edited.
    EXPECT_TRUE(changes[0].checked);
    ASSERT_EQ(changes[0].params.size(), 1u);
    EXPECT_EQ(changes[0].params[0], (TemplParamValue{1, Expression, FALSE, "4"}));
    EXPECT_EQ(changes[1].ruleId, 5);
    ASSERT_EQ(changes[1].components.size(), 1u);
    EXPECT_EQ(changes[1].components[0].subclass, "框架梁");
    EXPECT_EQ(changes[1].components[0].className, "梁");
    EXPECT_TRUE(changes[1].components[0].checked);
    EXPECT_EQ(changes[2].ruleId, 7);
    EXPECT_FALSE(changes[2].checked);
    EXPECT_TRUE(changes[2].params.empty() && changes[2].components.empty());
}

TEST_F(RuleBaselineTest, ValuesCompareExactlyAndAChangeUndoneIsNone) {
    states[0].params[0].value = "201";
    EXPECT_TRUE(baseline.IsModified(states));
    states[0].params[0].value = "200";
    states[0].checked = FALSE;
    states[0].checked = TRUE;
    EXPECT_FALSE(baseline.IsModified(states));

    // The trailing blank counts: the value is compared as text, not as the number 3.
    states[0].params[1].value = "3 ";
    EXPECT_TRUE(baseline.IsModified(states));
    TemplRuleItem letters = Rule(9);
    letters.params[0].value = "ab";
    baseline.Reset({{"字母", {letters}}});
    TemplRuleState upper = StateOf(letters);
    upper.params[0].value = "AB";
    EXPECT_TRUE(baseline.IsModified({upper}));
}

TEST_F(RuleBaselineTest, ARuleTheBaselineLacksIsAModificationButNoChange) {
    TemplRuleState stranger = StateOf(Rule(99));
    // Rule 99 has no counterpart to be compared with. It makes the template modified, yet yields
    // no entry that a commit could apply.
    states.push_back(stranger);
    EXPECT_TRUE(baseline.IsModified(states));
    EXPECT_TRUE(baseline.GetChanges(states).empty());
}

TEST_F(RuleBaselineTest, TheFirstOfTwoEqualIdsWins) {
    TemplRuleState twin = states[0];
    twin.checked = FALSE;
    // The twin stands after the state of rule 7 that matches the baseline, so its cleared tick has
    // no effect.
    states.push_back(twin);
    EXPECT_FALSE(baseline.IsModified(states));

    TemplRuleItem first = Rule(4), second = Rule(4);
    second.isChecked = FALSE;
    baseline.Reset({{"甲", {first}}, {"乙", {second}}});
    EXPECT_TRUE(baseline.Find(4)->isChecked);
}

TEST_F(RuleBaselineTest, ACommitMakesTheChangesTheBaselineByIdKindAndPosition) {
    states[1].checked = FALSE;
    states[1].params[1].value = "4";
    // Position 2 is the first subclass of the second group, so the commit has to reach
    // components[1].subclasses[0] and leave the 框架梁 of the first group as it was.
    states[1].components[2].checked = true;
    const std::vector<TemplRuleChange> changes = baseline.GetChanges(states);
    baseline.Commit(changes, states);
    EXPECT_FALSE(baseline.IsModified(states));

    const TemplRuleItem& rule = *baseline.Find(3);
    EXPECT_FALSE(rule.isChecked);
    EXPECT_EQ(rule.params[0].value, "200") << "the custom parameter of the same id stays";
    EXPECT_EQ(rule.params[1].value, "4");
    EXPECT_TRUE(rule.components[0].subclasses[0].checked);
    EXPECT_TRUE(rule.components[1].subclasses[0].checked);
    EXPECT_FALSE(rule.components[0].subclasses[1].checked);

    // Back again is a change against the new baseline.
    states[1].checked = TRUE;
    EXPECT_TRUE(baseline.IsModified(states));
}

TEST_F(RuleBaselineTest, ACommitIgnoresRulesTheBaselineLacks) {
    baseline.Commit({{99, FALSE, {}, {}}}, states);
    EXPECT_EQ(baseline.Find(99), nullptr);
    EXPECT_FALSE(baseline.IsModified(states));
}
