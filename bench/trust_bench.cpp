/*
 * Measures how the time of trust queries grows from a list of 1000 entries to one of 100,000. Each
 * TrustList saves its errors and rules into a folder of its own and drops the caches; the queries
 * then go through the same getters by path, the same number for either size. Question derives all
 * the names of an entry from its index, so the list and the questions agree without a table. The
 * figure is the worst ratio of the four queries.
 */
#include <algorithm>
#include <cstdio>

#include "bench/bench.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_list_model.h"
#include "models/trust/trust_rule_set.h"
#include "support/files.h"
#include "support/large_result_file.h"

namespace {

constexpr int kErrorsPerRule = 10;
constexpr int kBigCategories = 10;
constexpr int kQuestions = 1000;
constexpr int kRepeats = 100;

// The names of one entry.
struct Question {
    // Entry 1234 gets rule123, category 4 and a subcategory of its own. Ten entries in a row share
    // a rule key, which is what the query for a rule's errors counts on.
    explicit Question(int index)
        : guid(LargeResultGuid(index)),
          ruleKey(CString::Formatted("rule%d", index / kErrorsPerRule)),
          bigCategory(CString::Formatted("类别%d", index % kBigCategories)),
          subCategory(CString::Formatted("规则%d", index)) {}

    CString guid;
    CString ruleKey;
    CString bigCategory;
    CString subCategory;
};

// Runs after saving, so that the sets used for writing do not answer the queries, and again when a
// list goes away.
void ReleaseCaches() {
    ReleaseTrustRuleSets();
    ReleaseTrustErrorSets();
    ReleaseTrustListModels();
}

// A saved list of so many errors and as many rules, and questions spread evenly over it.
struct TrustList {
    explicit TrustList(int entries) {
        const auto errors = GetTrustErrorSet(path);
        TrustRuleTree rules;
        for (int index = 0; index < entries; ++index) {
            const Question names(index);
            CheckResultItem error;
            error.guid = names.guid;
            error.ruleKey = names.ruleKey;
            errors->AddError(error);
            // Only the innermost node is trusted. So the rule itself must answer as listed but not
            // trusted, and its trusted items must be exactly one.
            rules[names.bigCategory].children[names.subCategory].children["首层"].children["框架梁"].trusted = true;
        }
        Require(GetTrustRuleSet(path)->SetRules(std::move(rules)) && errors->Commit(), "the list is saved");
        ReleaseCaches();
        // Steps through the list evenly: with 100,000 entries it asks for 0, 100, 200 up to
        // 99,900, with 1000 for each one. Fewer than 1000 entries would make the step 0 and every
        // question the same.
        for (int question = 0; question < kQuestions; ++question)
            questions.emplace_back(question * (entries / kQuestions));
    }
    // The body runs before the members are destroyed, so the caches are released while the folder
    // is still there.
    ~TrustList() { ReleaseCaches(); }

    const TempFolder folder;
    const CString path = folder.Path() + kTrustListFile;
    std::vector<Question> questions;
};

// As the service asks, through the caches. Each answers whether the answer was right.
using Query = bool (*)(const CString& path, const Question& question);
// The order is that of kNames in the figure below, where the assertion compares only the lengths.
constexpr Query kQueries[] = {
    [](const CString& path, const Question& question) {
        return GetTrustRuleSet(path)->QueryRule(question.bigCategory, question.subCategory) == kRuleListedNotTrusted;
    },
    [](const CString& path, const Question& question) {
        return GetTrustRuleSet(path)->GetTrustedItems(question.bigCategory, question.subCategory).size() == 1;
    },
    [](const CString& path, const Question& question) { return GetTrustErrorSet(path)->IsTrusted(question.guid) != 0; },
    [](const CString& path, const Question& question) {
        return GetTrustErrorSet(path)->GetErrorsOfRule(question.ruleKey).size() == kErrorsPerRule;
    },
};

// Asks 100 times 1000 questions, enough to time queries that are each very short. A wrong answer
// throws and fails the figure.
double Ask(const TrustList& list, Query query) {
    return Seconds([&] {
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            for (const Question& question : list.questions)
                Require(query(list.path, question), "the query answers from the list");
        }
    });
}

// The worst of the four.
const Figure queryGrowth("trust.query_growth", 4, [] {
    // Making the second list releases the caches for the first as well. What the first queries
    // after that cost falls into the pair that MedianRatio runs to warm up.
    const TrustList large(100'000);
    const TrustList small(1000);
    constexpr const char* kNames[] = {"rule", "trusted items", "error", "errors of rule"};
    static_assert(std::size(kNames) == std::size(kQueries));
    double worst = 0;
    for (size_t index = 0; index < std::size(kQueries); ++index) {
        const Query query = kQueries[index];
        const double growth = MedianRatio([&] { return Ask(large, query); }, [&] { return Ask(small, query); });
        // Shows which query was the worst, since the figure's own line carries only the largest
        // ratio.
        std::printf("  %s %.1f\n", kNames[index], growth);
        worst = std::max(worst, growth);
    }
    return worst;
});

}  // namespace
