#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "afx/handle.h"
#include "models/templates/template_categories.h"
#include "result_tree/fix_job.h"
#include "result_tree/grid_fix_item.h"
#include "result_tree/result_items.h"
#include "result_tree/result_tree_grid.h"
#include "result_tree/trust_error_item.h"
#include "support/installation.h"
#include "support/wait.h"

// Fixes whatever it is asked to, but for the stubborn errors.
struct ScriptedHost : CSampleHost {
    using CSampleHost::CSampleHost;

    bool DoErrorAction(const std::string* action, const CDataArray<ErrorLocatorItem>* targets,
                       CDataArray<std::string>** fixed) override {
        mayAnswer.Wait();
        request = *action;
        *fixed = new CDataArray<std::string>;
        ++unreleased;
        for (const auto& [locator, alreadyFixed] : *targets) {
            request += " " + locator.key + ":" + locator.floor + ":" + locator.component + (alreadyFixed ? "!" : "");
            if (!stubborn.contains(locator.key))
                (*fixed)->Add(locator.key);
        }
        return succeeds;
    }
    void ReleaseStringList(CDataArray<std::string>** list) override {
        delete *list;
        ++released;
        --unreleased;
    }

    CEvent mayAnswer{CEvent::Reset::Manual, true};
    std::set<std::string> stubborn;
    bool succeeds = true;
    std::string request;
    std::atomic<int> unreleased = 0, released = 0;
};

// The window round the grid.
struct TreeOwner : CWnd, IResultFileManageDirector, IResetSearchBarDirector {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_FIX_BUSY)
            busy.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void FixErrors(const ErrorKeys& keys) override { Note("fix", keys); }
    void TrustErrors(const ErrorKeys& keys, BOOL trust) override { Note(trust ? "trust" : "untrust", keys); }
    void ResetSearchBar() override { ++searchResets; }
    void Note(std::string what, const ErrorKeys& keys) {
        for (const CString& key : keys)
            what += " " + key.ToStd();
        recorded.push_back(what);
    }

    std::vector<std::string> recorded;
    std::vector<WPARAM> busy;
    int searchResets = 0;
};

// Grouped by big category and floor:  A { 2F { a1 a2 } 10F { a3 } }  B { 2F { b1 } }. An error's position is its key.
class TreeFixture : public testing::Test {
protected:
    TreeFixture() {
        owner.CreateEx(0, nullptr, "tree", WS_POPUP, {50, 50, 750, 450}, nullptr, 0);
        grid.SetHeader(boost::make_shared<CHeaderCtrlEx>());
        grid.Create(WS_VISIBLE, owner.GetClientRect(), &owner, 1);
        grid.InitColumns();
        grid.FitColumns(700);
        grid.SetCallback(&host);
        grid.SetResultFileDirector(&owner);
        grid.SetResetSearchBarDirector(&owner);
        Add("a1", "A", "2F");
        Add("a2", "A", "2F");
        Add("a3", "A", "10F");
        Add("b1", "B", "2F");
        SetCategoryOrder({"A", "B"});
    }

    static void SetCategoryOrder(std::initializer_list<const char*> names) {
        std::vector<KelvoraBigCategoryInfo> categories;
        for (const char* name : names)
            categories.emplace_back().bigCategoryName = name;
        g_TemplateCategories.Replace(categories);
    }

    CheckResultItem& Add(const char* key, const char* category, const char* floor) {
        CheckResultItem& item = items[key];
        item.guid = item.position = key;
        item.errorName = "柱没有配筋";
        item.type = "T";
        item.argument = "arg";
        item.canLocate = item.canFix = true;
        item.levels.Set(kLevelBigCategory, {category, true});
        item.levels.Set(kLevelFloor, {floor, false});
        item.levels.Set(kLevelErrorLevel, {kErrorLevelRemind, false});
        return item;
    }

    void Build(bool hideIgnored = false) { grid.BuildTree(items, levels, true, hideIgnored); }

    static std::string Name(const CTreeNode& node) {
        return (node.IsLeaf() ? node.GetRow()->GetKey() : node.GetHandle()->GetText()).ToStd();
    }
    // The first of that name.
    CTreeNode& Node(const std::string& name) {
        CTreeNodeIterator walk = grid.GetRootNode().Begin();
        for (walk.Next(); !walk.IsEnd(); walk.Next()) {
            if (Name(*walk.Current()) == name)
                return *walk.Current();
        }
        throw std::runtime_error("no node " + name);
    }
    CGridFixItem& FixCell(const std::string& name) { return *Node(name).GetItem<CGridFixItem>(kFixColumn); }
    CTrustErrorItem& Toggle(const std::string& name) { return *Node(name).GetItem<CTrustErrorItem>(kTrustColumn); }

    // The grid's rows: "-" marks an ignored one, "+" a fixed one, and the selected one is in brackets.
    std::string Shown() {
        std::string rows;
        for (int index = 0; index < grid.GetRowCount(); ++index) {
            const CTreeNode& node = *grid.GetNodeAt(index);
            const std::string row = Name(node) + (node.GetRow()->IsIgnored() ? "-" : "") +
                                    (node.GetItem<CGridFixItem>(kFixColumn)->IsFixed() ? "+" : "");
            rows += (index ? " " : "") + (node.GetRow()->IsSelected() ? "[" + row + "]" : row);
        }
        return rows;
    }

    SampleProject project;
    ScriptedHost host{project.Path().ToWide()};
    TreeOwner owner;
    CResultTreeGrid grid{&owner};
    CheckResultItemMap items;
    GroupingLevels levels{kLevelBigCategory, kLevelSubCategory, kLevelFloor};
};
