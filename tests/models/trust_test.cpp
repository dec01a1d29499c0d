/*
 * Tests the trust list: the set of trusted errors, the set of trusted rules and the window data
 * that merges those rules with a result file. Both sets are looked up by path and work on one
 * document, so a change saved through one must survive a save through the other. Release drops the
 * shared objects, after which a lookup reads the file again unless a set is still held; tests use
 * this to tell what was saved from what was only in memory.
 */
#include <gtest/gtest.h>

#include <thread>

#include "models/results/result_model.h"
#include "models/trust/trust_error_set.h"
#include "models/trust/trust_list_model.h"
#include "models/trust/trust_rule_data.h"
#include "models/trust/trust_rule_set.h"
#include "result_fixtures.h"

namespace {

constexpr char kEmptyList[] =
    R"(<?xml version="1.0" encoding="utf-8"?><TrustList Version="1.0"><TrustError/><TrustRule/></TrustList>)";

// Leaves out the Version attribute, which the sets have to accept.
std::string ListWithRules(const std::string& rules) {
    return "<TrustList><TrustError/><TrustRule>" + rules + "</TrustRule></TrustList>";
}

// A trusted entry has a star.
std::string Outline(const TrustRuleTree& nodes) {
    // Writes siblings in the map's order with spaces between them and children in brackets: a
    // trusted B with the plain child T gives "B*(T)".
    std::string text;
    for (const auto& [name, node] : nodes) {
        text += (text.empty() ? "" : " ") + node.name.ToStd() + (node.trusted ? "*" : "");
        if (!node.children.empty())
            text += "(" + Outline(node.children) + ")";
    }
    return text;
}

class Trust : public testing::Test {
protected:
    Trust() {
        WriteUtf8(resultPath, ResultXml("3.0"));
        CCheckResultModel result(resultPath);
        // A constructor cannot use the ASSERT macros, because they return a value-less statement
        // from the function; hence EXPECT.
        EXPECT_TRUE(result.Load() && result.GetAllErrorItems(items));
        data.SetResultFilePath(resultPath);
        data.SetTrustListPath(path);
    }
    // Runs before the members are destroyed, so the shared sets are dropped while their folder
    // still exists.
    ~Trust() override { Release(); }

    static void Release() {
        ReleaseTrustRuleSets();
        ReleaseTrustErrorSets();
        ReleaseTrustListModels();
    }
    auto Errors() const { return GetTrustErrorSet(path); }
    auto Rules() const { return GetTrustRuleSet(path); }
    std::string ErrorsOf(const CString& ruleKey) const {
        std::string text;
        for (const StringPair& error : Errors()->GetErrorsOfRule(ruleKey))
            text += error.first + "=" + error.second + ";";
        return text;
    }

    TempFolder folder;
    const CString path = folder.Path() + kTrustListFile;
    const CString resultPath = folder / "result.xml";
    CheckResultItemMap items;
    CTrustRuleData data;
};

}  // namespace

TEST_F(Trust, CreatesAMissingListAndKeepsADamagedOneAside) {
    EXPECT_EQ(Errors()->GetCount() + Rules()->GetCount(), 0);
    EXPECT_EQ(ReadBytes(path), kEmptyList);
    // Asking with another version string gives the same set, since the path is what identifies it.
    EXPECT_EQ(GetTrustErrorSet(path, "2.0"), Errors());

    Release();
    WriteBytes(path, "<TrustList><TrustErr");
    EXPECT_EQ(Errors()->GetCount(), 0);
    EXPECT_EQ(ReadBytes(path), kEmptyList);
    EXPECT_EQ(ReadBytes(path + ".bad"), "<TrustList><TrustErr");
}

TEST_F(Trust, NeverWritesAFileThatItCouldNotReadOrKeep) {
    // The file must exist for the last case to lock it, which keeps the damaged list from being
    // put aside.
    WriteBytes(path + ".bad", "older");
    // The first three texts are well formed but have a wrong root, another version or no sections.
    // The fourth is sound but locked during the load, and the fifth is damaged while its .bad file
    // is locked. An empty path locks nothing.
    const std::pair<const char*, CString> cases[] = {
        {"<Other/>", {}},
        {"<TrustList Version='2.0'><TrustError/><TrustRule/></TrustList>", {}},
        {"<TrustList />", {}},
        {kEmptyList, path},
        {"<damaged", path + ".bad"},
    };
    for (const auto& [text, lockedAtLoad] : cases) {
        Release();
        WriteBytes(path, text);
        CHandle lock = LockAgainstOthers(lockedAtLoad);
        Errors()->AddError(items["e1"]);
        // Opened again before the commit, so nothing but the memory of the failed load can stop
        // the write.
        lock.Close();
        EXPECT_FALSE(Errors()->Commit() || Rules()->SetRules({})) << text;
        EXPECT_EQ(ReadBytes(path), text);
    }
}

TEST_F(Trust, ErrorsComeBackUnderTheirOwnRules) {
    CheckResultItem unnamable = items["e1"];
    // This GUID makes no element name. The commit must still succeed, and the entry is missing
    // when the list is read back.
    unnamable.guid = "0 no name";
    Errors()->AddError(unnamable);
    for (const auto& [guid, item] : items)
        Errors()->AddError(item);
    ASSERT_TRUE(Errors()->Commit());
    // FixPlan is rebuilt from the flags in a fixed order, so "定位/修复" becomes "修复/定位" and "批量修复"
    // gains the plain 修复 that it implies.
    EXPECT_NE(ReadUtf8(path).find(
                  R"(<Floor Name="首层"><BigComponent Name="梁"><SubComponent Name="框架梁"><Component Name="KL1">)"
                  R"(<e1 Position="轴1" ErrorName="过小" FixPlan="修复/定位" Type="t" Argument="参数"/>)"
                  R"(<e2 Position="" ErrorName="过大" FixPlan="修复/批量修复" Type="" Argument=""/></Component>)"),
              std::string::npos);

    Release();
    EXPECT_EQ(ErrorsOf("r1"), "e1=参数;e2=;e3=;");
    EXPECT_EQ(ErrorsOf("r2"), "e4=;");
    // Rule keys are compared with case.
    EXPECT_EQ(ErrorsOf("R1"), "");
    TrustedErrorMap read = Errors()->GetErrors();
    const CheckResultItem& e1 = read["e1"];
    // canFix is false although the stored FixPlan contains 修复: an error read from the trust list
    // can be located but not fixed.
    EXPECT_TRUE(e1.trusted && e1.canLocate && !e1.canFix && e1.basis.isPicture && e1.basis.picSize == 12);
    EXPECT_EQ(read["e3"].levels.NameOf(kLevelFloor), "二层");
    EXPECT_EQ(read["e4"].levels.NameOf(kLevelBigCategory), "配筋");
}

TEST_F(Trust, AnEditShowsFromItsCommitOn) {
    const auto errors = Errors();
    errors->AddError(items["e1"]);
    // Adding a GUID that is already trusted keeps the first entry, so the argument stays 参数.
    items["e1"].argument = "newer";
    errors->AddError(items["e1"]);
    errors->BeginEdit();
    errors->AddError(items["e2"]);
    // The edit knows that e1 is gone, hence the second removal fails, while the query below still
    // shows the state before the edit.
    EXPECT_TRUE(errors->RemoveError("e1") && !errors->RemoveError("e1"));
    EXPECT_EQ(ErrorsOf("r1"), "e1=参数;");

    ASSERT_TRUE(errors->Commit());
    // The edit stays open after the commit: e3 goes into it, and CancelEdit drops e3 but not what
    // was committed.
    errors->AddError(items["e3"]);
    errors->CancelEdit();
    EXPECT_TRUE(errors->IsTrusted("e2") && !errors->IsTrusted("e1") && !errors->IsTrusted("e3"));
    EXPECT_EQ(ErrorsOf("r1"), "e2=;");
    // With no edit open, a removal shows at once.
    EXPECT_TRUE(errors->RemoveError("e2"));
    EXPECT_EQ(ErrorsOf("r1"), "");

    const CHandle lock = LockAgainstOthers(path);
    EXPECT_FALSE(errors->Commit());
}

TEST_F(Trust, AnswersTheRuleQueriesFromAHandWrittenList) {
    WriteBytes(path, "<?xml version='1.0' encoding='GB2312'?>" + ListWithRules(R"(<!--c-->
        <BigCategory Name="构造"><!--c--><S Name="A" TrustTag="TRUE"/><S Name="A" TrustTag="FALSE"/></BigCategory>
        <BigCategory Name="构造"><S Name="A"/><S Name="B" TrustTag="true">
          <F Name="Q"><C Name="R" TrustTag="TRUE"><TooDeep Name="X"/></C><C Name="S"/></F>
          <F Name="P" TrustTag="TRUE"><C Name="T" TrustTag="TRUE"/></F>
        </S></BigCategory>)"));
    // The levels go by depth and not by tag name. Entries of one name are merged, A stays trusted
    // although a later A says FALSE, and TooDeep lies below the last level that is read.
    EXPECT_EQ(Outline(Rules()->GetRules()), "构造(A* B(P*(T*) Q(R* S)))");
    // Four entries have a star, so this is not a count of the trusted ones.
    EXPECT_EQ(Rules()->GetCount(), 2);
    EXPECT_EQ(Rules()->QueryRule("构造", "A"), kRuleTrusted);
    EXPECT_EQ(Rules()->QueryRule("构造", "B"), kRuleListedNotTrusted);
    EXPECT_EQ(Rules()->QueryRule("构造", "C"), kRuleNotListed);
    EXPECT_EQ(Rules()->QueryRule("配筋", "A"), kRuleNotListed);
    const auto floors = Rules()->GetTrustedItems("构造", "B");
    ASSERT_EQ(floors.size(), 2u);
    // P is trusted as a whole, so its trusted part T is not listed. Q is not, so it lists R, its
    // one trusted part.
    EXPECT_TRUE(floors[0].name == "P" && floors[0].values.GetSize() == 0);
    EXPECT_TRUE(floors[1].name == "Q" && floors[1].values.GetSize() == 1 && floors[1].values.GetAt(0) == "R");
}

TEST_F(Trust, WindowDataMergesChangesAndSaves) {
    WriteUtf8(path, ListWithRules(R"(<B Name="构造"><S Name="截面"><F Name="二层" TrustTag="TRUE"/></S></B>
                                     <B Name="Z"><S Name="gone" TrustTag="TRUE"/></B>)"));
    ASSERT_TRUE(data.Load());
    // The tree joins both sources: "gone" exists only in the trust list and 框架梁 only in the
    // result.
    EXPECT_EQ(Outline(data.GetRuleStates()), "Z(gone*) 构造(截面(二层* 首层(框架梁))) 配筋(截面(首层(框架柱)))");
    // A path must reach at least the second level and name entries that exist.
    EXPECT_FALSE(data.TrustRules({"构造"}) || data.TrustRules({"构造", "截面", "三层"}));

    EXPECT_TRUE(data.UntrustRules({"构造", "截面", "二层"}) &&
                data.TrustRules({"构造", "截面", "首层", "框架梁", "x"}));
    // 首层 is marked first and its parent second. The star ends up on 截面 alone, so trusting an entry
    // takes over the marks below it.
    EXPECT_TRUE(data.TrustRules({"配筋", "截面", "首层"}) && data.TrustRules({"配筋", "截面"}));
    EXPECT_EQ(Outline(data.GetTrustedRules()), "Z(gone*) 构造(截面(首层(框架梁*))) 配筋(截面*(首层(框架柱)))");
    EXPECT_EQ(Outline(data.GetUntrustedRules()), "构造(截面(二层 首层))");
    // The changes stay in the window data until Save, so the shared rule set does not know them
    // yet.
    EXPECT_EQ(Rules()->QueryRule("配筋", "截面"), kRuleNotListed);

    ASSERT_TRUE(data.UntrustRules({"Z", "gone"}) && data.Save());
    EXPECT_EQ(Rules()->QueryRule("配筋", "截面"), kRuleTrusted);
    // Only what leads to a trusted entry is written. 二层 and Z have none left and vanish, 截面 and 首层
    // stay with FALSE because of 框架梁, and nothing is written below the trusted 截面 of 配筋.
    EXPECT_EQ(ReadUtf8(path),
              ListWithRules(R"(<BigCategory Name="构造"><SubCategory Name="截面" TrustTag="FALSE">)"
                            R"(<Floor Name="首层" TrustTag="FALSE"><SubComponent Name="框架梁" TrustTag="TRUE"/>)"
                            R"(</Floor></SubCategory></BigCategory><BigCategory Name="配筋">)"
                            R"(<SubCategory Name="截面" TrustTag="TRUE"/></BigCategory>)"));
}

TEST_F(Trust, WindowDataWithoutAResultSavesNothing) {
    const std::string text = ListWithRules("<B Name='b'><S Name='s' TrustTag='TRUE'/></B>");
    WriteBytes(path, text);
    DeleteFileA(resultPath);
    // The result file is gone, so Load fails, and Save must then refuse instead of replacing the
    // list with an empty tree.
    EXPECT_FALSE(data.Load() || data.Save());
    EXPECT_EQ(ReadBytes(path), text);
    EXPECT_EQ(Rules()->GetCount(), 1);
}

TEST_F(Trust, ASecondSectionDoesNotHideACommit) {
    // Reading and writing have to agree on the section they use; otherwise e1 would be missing
    // after the release.
    WriteBytes(path, "<TrustList><TrustError/><TrustError/></TrustList>");
    Errors()->AddError(items["e1"]);
    ASSERT_TRUE(Errors()->Commit());
    Release();
    EXPECT_TRUE(Errors()->IsTrusted("e1"));
}

TEST_F(Trust, ASetHeldAcrossAReleaseStillSharesItsDocument) {
    {
        // Held over the release while the window data saves a rule. With a document of its own,
        // this set would write over that rule in its commit. The block ends before the second
        // release, so the checks read the file.
        const auto held = Errors();
        Release();
        ASSERT_TRUE(data.Load() && data.TrustRules({"构造", "截面"}) && data.Save());
        held->AddError(items["e1"]);
        ASSERT_TRUE(held->Commit());
    }
    Release();
    EXPECT_TRUE(Errors()->IsTrusted("e1"));
    EXPECT_EQ(Rules()->GetCount(), 1);
}

TEST_F(Trust, QueriesSurviveEditsAndReleasesOnAnotherThread) {
    Errors()->AddError(items["e4"]);
    ASSERT_TRUE(Errors()->Commit());
    // Asks only about r2, while the edits below touch e1 of r1, so the answer must stay the same
    // throughout. The thread is stopped and joined when the variable goes, before the fixture
    // does.
    const std::jthread host([this](const std::stop_token& stop) {
        while (!stop.stop_requested() && !HasFailure())
            EXPECT_EQ(ErrorsOf("r2"), "e4=;");
    });
    for (int round = 0; round < 50; ++round) {
        const auto errors = Errors();
        errors->BeginEdit();
        errors->AddError(items["e1"]);
        // Released in the middle of the edit, so the commit works on a set that the lookup no
        // longer gives out.
        Release();
        EXPECT_TRUE(errors->Commit());
    }
}
