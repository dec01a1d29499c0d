#include "foundation/xml_tree.h"

#include <gtest/gtest.h>

#include "afx/handle.h"
#include "support/files.h"

using namespace std::string_literals;

namespace {

class XmlTree : public testing::Test {
protected:
    XmlTree() { CXMLTreeCreator::CreateXMLTree(tree); }

    bool Load(std::string_view bytes) {
        WriteBytes(path, bytes);
        return tree->LoadFile(path);
    }
    std::string Saved() { return tree->SaveFile(path) ? ReadBytes(path) : "not saved"; }
    std::string Name() {
        CString name;
        tree->GetNodeName(name);
        return name.ToStd();
    }

    TempFolder folder;
    const CString path = folder / "100%20 结果.xml";
    std::unique_ptr<IXMLTree> tree;
};

std::string Utf16(std::wstring_view text, bool bigEndian) {
    std::string bytes;
    for (const wchar_t unit : text)
        bytes += {char(bigEndian ? unit >> 8 : unit), char(bigEndian ? unit : unit >> 8)};
    return bytes;
}

}  // namespace

TEST_F(XmlTree, HasNoCursorBeforeALoadAndNoNodesAfterAFailedOne) {
    int count;
    CString text;
    EXPECT_FALSE(tree->AddChild("a") || tree->GetChildCount(count) || tree->GetValue(text) || tree->SetValue("") ||
                 tree->DeleteChildren() || tree->SelectChildAt(0) || tree->GetNodeName(text));

    ASSERT_TRUE(tree->LoadXML("<a/>") && tree->SelectNode("a"));
    EXPECT_FALSE(tree->LoadXML("<b>"));
    EXPECT_EQ(Name(), "a");

    EXPECT_FALSE(tree->LoadFile(path));
    EXPECT_EQ(tree->GetLoadError(), IXMLTree::LoadError::Missing);
    EXPECT_EQ(Name(), "#document");
    EXPECT_FALSE(tree->SelectNode("a") || tree->DeleteNode() || tree->SaveFile(path));
}

TEST_F(XmlTree, MovesAndReads) {
    ASSERT_TRUE(tree->LoadXML("<r>\n <a n='-12x'/>\n <!--c-->\n <a><梁 名='值'>x<i>&lt;y</i></梁></a>\n</r>"));
    CString text;
    int count = 0;
    EXPECT_TRUE(tree->GetNodeValue("r/a/梁", text) && text == "x<y");
    EXPECT_TRUE(tree->FindNode("r") && tree->GetChildCount(count) && count == 3);
    EXPECT_TRUE(tree->GetChildCountByName("a", count) && count == 2);
    EXPECT_TRUE(tree->GetChildValueAt(1, text) && text == "c");
    EXPECT_TRUE(tree->GetChildValue("./a/梁/i", text) && text == "<y");
    EXPECT_FALSE(tree->SelectChild("a", 2) || tree->SelectChildAt(-1) || tree->SelectNode("a"));
    EXPECT_EQ(Name(), "r");

    EXPECT_TRUE(tree->SelectChildAt(1) && Name() == "#comment" && !tree->SetAttribute("a", "b"));
    EXPECT_TRUE(tree->SelectParent() && tree->SelectChild("a", 0));
    EXPECT_EQ(tree->AttributeInt("n"), -12);
    EXPECT_TRUE(!tree->GetAttribute("missing", text) && text == "<y");
    EXPECT_TRUE(tree->SelectNode("r/a/梁") && tree->AttributeText("名") == "值");
}

TEST_F(XmlTree, EditsAndWritesNothingIllFormed) {
    ASSERT_TRUE(tree->LoadXML("<r x='1' y='2'><old><z/></old></r>"));
    EXPECT_FALSE(tree->AddChild("second"));
    ASSERT_TRUE(tree->SelectNode("r/old") && tree->DeleteNode());
    for (const char* name : {"", "1a", "a b", "a<", "{a}", "a×"})
        EXPECT_FALSE(tree->AddChild(name) || tree->SetAttribute(name, "v")) << name;
    EXPECT_FALSE(tree->SetAttribute("x", "\x01") || tree->AddChild("a", "\x01") || tree->SetValue("\x01"));
    EXPECT_TRUE(tree->SetAttribute("x", "<\"&\n") && tree->AddChild("a") && tree->AddChild("b", "old"));
    EXPECT_TRUE(tree->SetValue("]]>") && tree->SetValue(""));
    EXPECT_EQ(Saved(), R"(<r x="&lt;&quot;&amp;&#10;" y="2"><a><b>]]&gt;</b></a></r>)");
}

TEST_F(XmlTree, RefusesIllFormedFiles) {
    const std::string cases[] = {
        "",
        "<a>",
        "<a><b></a></b>",
        "<a x='1",
        "<!--c-->",
        "<a/><b/>",
        "<a/>x",
        "x<a/>",
        "<a/>\0<b/>"s,
        "<a x='1' x='2'/>",
        "<a x='<'/>",
        "<a>&unknown;</a>",
        "<a x='&'/>",
        "<a>&#1;</a>",
        "<a>\x01</a>",
        "<a>\xC1\xBA</a>",
        "<a\xC3\x97/>",
        "<a/><?xml version='1.0'?>",
        "\xFF\xFE<",
        "<?xml version='1.0' encoding='unknown'?><a/>",
        "<?xml version='1.0' encoding='GBK'?><a x='\xC1'/>",
        "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///c:/windows/win.ini'>]><a>&e;</a>",
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(Load(bytes)) << bytes;
        EXPECT_EQ(tree->GetLoadError(), IXMLTree::LoadError::IllFormed) << bytes;
    }
    EXPECT_TRUE(Load("<a x='>\"'><!-- & <b --><![CDATA[&<]]><?p &?></a>\r\n"));
}

TEST_F(XmlTree, KeepsTheEncodingAndWhatTheCodePageLacks) {
    const auto declared = [](std::string name) { return "<?xml version=\"1.0\" encoding=\"" + name + "\"?>"; };
    const std::string utf8 = "<a n=\"\xE6\xA2\x81\" o=\"\xE0\xB8\x81\xF0\x9F\x98\x80\"/>";
    const std::string gbk = "<a n=\"梁\" o=\"&#3585;&#128512;\"/>";
    const wchar_t wide[] = L"\xFEFF<a n=\"\x6881\" o=\"\x0E01\xD83D\xDE00\"/>";
    for (const std::string& bytes :
         {utf8, "\xEF\xBB\xBF" + declared("UTF-8") + utf8, declared("GBK") + gbk, declared("gb2312") + gbk,
          declared("GB18030") + "<a n=\"梁\"/>", Utf16(wide, false), Utf16(wide, true)}) {
        ASSERT_TRUE(Load(bytes) && tree->SelectNode("a")) << bytes;
        EXPECT_EQ(tree->AttributeText("n"), "梁");
        EXPECT_TRUE(tree->SetAttribute("n", "梁"));
        EXPECT_EQ(Saved(), bytes);
    }
}

TEST_F(XmlTree, AFailedSaveLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(Load("<old/>") && tree->LoadXML("<new/>"));
    CHandle lock(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(tree->SaveFile(path));
    EXPECT_FALSE(tree->LoadFile(path));
    EXPECT_EQ(tree->GetLoadError(), IXMLTree::LoadError::Unreadable);
    lock.Close();
    EXPECT_EQ(ReadBytes(path), "<old/>");
    EXPECT_EQ(folder.List().size(), 1u);
}

TEST_F(XmlTree, IndexesStayRightInAnyOrderAndAfterDeletions) {
    ASSERT_TRUE(tree->LoadXML("<r><a n='0'/><b/><a n='1'/><a n='2'/><b/><a n='3'/></r>") && tree->SelectNode("r"));
    const auto numberAt = [&](int index) {
        const int number = tree->SelectChild("a", index) ? tree->AttributeInt("n") : -1;
        return number >= 0 && tree->SelectParent() ? number : -1;
    };
    for (const int index : {3, 2, 1, 3, 0, 2})
        EXPECT_EQ(numberAt(index), index);
    ASSERT_TRUE(tree->SelectChildAt(0) && tree->DeleteNode());
    EXPECT_EQ(numberAt(2), 3);
    ASSERT_TRUE(tree->DeleteChildren());
    EXPECT_EQ(numberAt(2), -1);
}

TEST_F(XmlTree, SurvivesVeryDeepNesting) {
    std::string opening, closing;
    for (int i = 0; i < 300'000; ++i) {
        opening += "<a>";
        closing += "</a>";
    }
    const std::string deep = opening + "x" + closing;
    EXPECT_FALSE(Load(opening));
    ASSERT_TRUE(Load(deep));
    EXPECT_TRUE(Saved() == deep);
    CString text;
    EXPECT_TRUE(tree->GetNodeValue("a", text) && text == "x");
    EXPECT_TRUE(tree->SelectNode("a/a") && tree->DeleteNode());
    EXPECT_EQ(Saved(), "<a/>");
    EXPECT_TRUE(Load(deep));
}
