#pragma once

#include <functional>
#include <memory>

#include "afx/cstring.h"

// An XML document with a cursor. Names and values are in the system's code page; the file keeps the encoding that it
// declares (UTF-8, UTF-16, GBK, GB2312 or GB18030), and what was not changed survives a save.
//
// Elements, comments and text are nodes; text of white space alone is dropped on loading. A path is element names
// separated by "/" and selects its first match. Failures answer false and leave cursor and outputs as they were; there
// is no cursor before the first load. One thread at a time may use a tree.
class IXMLTree {
public:
    enum class LoadError { None, Missing, Unreadable, IllFormed };

    // Both put the cursor on the document. A failed LoadXML changes nothing; a failed LoadFile leaves an empty
    // document. A document type declaration is refused, so no entity is ever fetched or expanded.
    virtual bool LoadXML(const char* text) = 0;
    virtual bool LoadFile(const char* path) = 0;
    // Adds no declaration and no layout. A failure leaves the old file whole.
    virtual bool SaveFile(const char* path) = 0;
    // The same, over a file that is there only: one that has gone since it was read is not made again.
    virtual bool SaveOverFile(const char* path) = 0;

    // The text of the node that the path selects from the document.
    virtual bool GetNodeValue(const char* path, CString& value) = 0;
    // Appends an element and moves the cursor to it. Refuses a name or a value that XML cannot hold, and a second root.
    virtual bool AddChild(const char* name, const CString& value = {}) = 0;
    // Moves the cursor to the parent.
    virtual bool DeleteNode() = 0;
    virtual bool DeleteChildren() = 0;
    // Going through the children in order costs constant time a step, here and in SelectChildAt. Counting walks them.
    virtual bool SelectChild(const char* name, int index = 0) = 0;
    virtual bool SelectNode(const char* path) = 0;
    virtual bool GetChildCount(int& count) = 0;
    virtual bool GetChildCountByName(const char* name, int& count) = 0;
    // For an element, all the text inside it.
    virtual bool GetValue(CString& value) = 0;
    virtual bool GetAttribute(const char* name, CString& value) = 0;
    // An attribute that exists keeps its place. Refuses a name or a value that XML cannot hold.
    virtual bool SetAttribute(const char* name, const CString& value) = 0;
    virtual bool GetChildValueAt(int index, CString& value) = 0;
    virtual bool GetChildValue(const char* relativePath, CString& value) = 0;
    virtual bool SelectParent() = 0;
    // "#comment", "#text", "#cdata-section" or "#document" for the nodes that have no name.
    virtual bool GetNodeName(CString& name) = 0;
    virtual bool SelectChildAt(int index) = 0;
    // Replaces an element's content by the text. An empty value changes nothing.
    virtual bool SetValue(const CString& value) = 0;
    virtual bool FindNode(const char* path) = 0;

    // Whether the cursor is on an element.
    virtual bool IsElement() const = 0;
    // Why the last LoadFile failed.
    virtual LoadError GetLoadError() const = 0;

    virtual ~IXMLTree() = default;

    // Empty when missing.
    CString AttributeText(const char* name);
    // The leading decimal digits, with their sign; 0 when there are none.
    int AttributeInt(const char* name);
    bool SetIntAttribute(const char* name, int value);

    // These call `visit` with the cursor on each child in turn, where it must leave it.
    void ForEachChild(const char* name, const std::function<void()>& visit);
    void ForEachElement(const std::function<void()>& visit);
};

class CXMLTreeCreator {
public:
    // Answers true. When no document can be made, that is logged and a const char* is thrown.
    static bool CreateXMLTree(std::unique_ptr<IXMLTree>& tree);
};
