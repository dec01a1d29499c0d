#include "foundation/xml_tree.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/file_util.h"
#include "foundation/log.h"
#include "foundation/text_util.h"
#include "foundation/xml_encoding.h"
#include "foundation/xml_syntax.h"

// Nothing here recurses over the document: a file may be nested deeper than a stack allows.

namespace {

using Node = pugi::xml_node;

// Eight bytes at a time, since every name and most values are asked.
bool IsAscii(std::string_view text) {
    constexpr uint64_t kTopBits = 0x8080808080808080;
    for (; text.size() >= sizeof(uint64_t); text.remove_prefix(sizeof(uint64_t))) {
        uint64_t word;
        std::memcpy(&word, text.data(), sizeof word);
        if (word & kTopBits)
            return false;
    }
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

std::string ToUtf8(const char* text) {
    std::string utf8(text);
    AnsiToUtf8(utf8);
    return utf8;
}

CString FromUtf8(std::string_view utf8) {
    if (IsAscii(utf8))
        return CString(utf8);
    // Short texts, which are most, need no allocation but that of the result.
    constexpr int kShort = 256;
    if (utf8.size() <= kShort) {
        wchar_t wide[kShort];
        char ansi[kShort * 4];
        const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide, kShort);
        return CString(ansi, WideCharToMultiByte(CP_ACP, 0, wide, length, ansi, sizeof ansi, nullptr, nullptr));
    }
    CString text(utf8);
    Utf8ToAnsi(text);
    return text;
}

bool IsText(Node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// An empty name stands for every node.
bool Matches(Node node, const std::string& name) {
    return name.empty() || (node.type() == pugi::node_element && name == node.name());
}

// The node after this one in document order, as long as it is inside `top`.
Node NextInside(Node top, Node node) {
    if (node.first_child())
        return node.first_child();
    while (node != top && !node.next_sibling())
        node = node.parent();
    return node == top ? Node() : node.next_sibling();
}

// Leaves first, because the parser frees a subtree by recursion.
void RemoveChildren(Node top) {
    for (Node node = top; node != top || top.first_child();) {
        if (node.first_child()) {
            node = node.first_child();
        } else {
            Node parent = node.parent();
            parent.remove_child(node);
            node = parent;
        }
    }
}

bool ReadValue(Node top, CString& value) {
    if (!top)
        return false;
    if (top.type() == pugi::node_document)
        return true;
    std::string text = top.value();
    for (Node node = top; (node = NextInside(top, node));) {
        if (IsText(node))
            text += node.value();
    }
    value = FromUtf8(text);
    return true;
}

Node FindPath(Node from, std::string_view path) {
    if (path.empty() || !from)
        return from;
    const std::string step(path.substr(0, path.find('/')));
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    if (step.empty() || step == ".")
        return FindPath(step.empty() ? from.root() : from, path);
    for (const Node child : from.children()) {
        if (const Node found = Matches(child, step) ? FindPath(child, path) : Node())
            return found;
    }
    return {};
}

Node Find(Node from, const char* path) {
    return *path ? FindPath(from, ToUtf8(path)) : Node();
}

bool HasOneRoot(Node document) {
    int roots = 0;
    for (const Node node : document.children()) {
        if (IsText(node) || (node.type() == pugi::node_declaration && node.previous_sibling()))
            return false;
        roots += node.type() == pugi::node_element;
    }
    return roots == 1;
}

// May reorder them. A few are compared faster than sorted.
bool HasRepeats(std::vector<std::string_view>& names) {
    constexpr size_t kFew = 16;
    if (names.size() > kFew) {
        std::ranges::sort(names);
        return std::ranges::adjacent_find(names) != names.end();
    }
    for (auto name = names.begin(); name != names.end(); ++name) {
        if (std::find(names.begin(), name, *name) != name)
            return true;
    }
    return false;
}

// The parser checks the ASCII characters of a name alone, and lets an attribute be repeated.
bool HasSoundNames(Node document) {
    const auto isSound = [](std::string_view name) { return IsAscii(name) || IsXmlName(name); };
    std::vector<std::string_view> names;
    for (Node node = document; (node = NextInside(document, node));) {
        names.clear();
        for (auto attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
            names.push_back(attribute.name());
        if (!isSound(node.name()) || !std::ranges::all_of(names, isSound) || HasRepeats(names))
            return false;
    }
    return true;
}

struct Document {
    XmlEncoding encoding;
    std::string buffer;  // the nodes point into it
    pugi::xml_document nodes;
};

// Null when the text is ill-formed.
std::unique_ptr<Document> Parse(std::string utf8, const XmlEncoding& encoding) {
    if (!IsXmlText(utf8) || !HasSoundMarkup(utf8))
        return nullptr;
    auto document = std::make_unique<Document>();
    document->encoding = encoding;
    document->buffer = std::move(utf8);
    // As a fragment, so that text outside the root is kept and can be refused; the parser takes the terminator too.
    constexpr unsigned kOptions =
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration | pugi::parse_fragment;
    const pugi::xml_parse_result result = document->nodes.load_buffer_inplace(
        document->buffer.data(), document->buffer.size() + 1, kOptions, pugi::encoding_utf8);
    if (result.status == pugi::status_out_of_memory)
        throw std::bad_alloc();
    return result && HasOneRoot(document->nodes) && HasSoundNames(document->nodes) ? std::move(document) : nullptr;
}

// Neighbouring elements repeat most of their attribute values: those are converted once, and share their bytes.
class RecentValues {
public:
    const CString& Convert(std::string_view utf8) {
        Slot& slot = m_slots[std::hash<std::string_view>()(utf8) % std::size(m_slots)];
        if (slot.utf8 != utf8) {
            CString text = FromUtf8(utf8);
            slot.utf8 = utf8;
            slot.text = std::move(text);
        }
        return slot.text;
    }

private:
    struct Slot {
        std::string utf8;
        CString text;
    };

    Slot m_slots[256];
};

struct StringWriter : pugi::xml_writer {
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

class CXMLTreeImp final : public IXMLTree {
public:
    bool LoadXML(const char* text) override try {
        const auto encoding = XmlEncoding::DeclaredBy(text);
        auto document = encoding ? Parse(ToUtf8(text), *encoding) : nullptr;
        if (!document)
            return false;
        m_document = std::move(document);
        Restart();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }

    bool LoadFile(const char* path) override {
        m_loadError = ReadDocument(path);
        if (m_loadError != LoadError::None)
            m_document->nodes.reset();
        Restart();
        return m_loadError == LoadError::None;
    }

    bool SaveFile(const char* path) override { return Save(path, IfMissing::Create); }
    bool SaveOverFile(const char* path) override { return Save(path, IfMissing::Fail); }

    bool Save(const char* path, IfMissing ifMissing) try {
        if (!*path || !m_document->nodes.document_element())
            return false;
        StringWriter writer;
        m_document->nodes.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        return ReplaceWholeFile(path, m_document->encoding.Encode(std::move(writer.text)), ifMissing);
    } catch (const std::bad_alloc&) {
        return false;
    }

    bool GetNodeValue(const char* path, CString& value) override {
        return ReadValue(Find(m_document->nodes, path), value);
    }

    bool AddChild(const char* name, const CString& value) override {
        const std::string utf8 = ToUtf8(name);
        const bool isFirstRoot = m_cursor == m_document->nodes && !m_document->nodes.document_element();
        if ((!IsElement() && !isFirstRoot) || !IsWritableName(utf8) || !IsXmlText(ToUtf8(value)))
            return false;
        return Descend(m_cursor.append_child(utf8.c_str())) && SetValue(value);
    }

    bool DeleteNode() override {
        const Node node = m_cursor;
        // The declaration stays, since it says how the file is encoded.
        if (node.type() == pugi::node_declaration || !SelectParent())
            return false;
        ForgetWalks();
        RemoveChildren(node);
        return m_cursor.remove_child(node);
    }

    bool DeleteChildren() override {
        if (!m_cursor)
            return false;
        ForgetWalks();
        RemoveChildren(m_cursor);
        if (m_cursor == m_document->nodes)
            m_document->encoding = {};
        return true;
    }

    bool SelectChild(const char* name, int index) override { return *name && Descend(ChildAt(ToUtf8(name), index)); }

    bool SelectNode(const char* path) override {
        const Node found = Find(m_document->nodes, path);
        if (!found)
            return false;
        m_cursor = found;
        m_depth = 0;
        for (Node node = found; (node = node.parent());)
            ++m_depth;
        return true;
    }

    bool GetChildCount(int& count) override { return Count({}, count); }
    bool GetChildCountByName(const char* name, int& count) override { return *name && Count(ToUtf8(name), count); }
    bool GetValue(CString& value) override { return ReadValue(m_cursor, value); }

    bool GetAttribute(const char* name, CString& value) override {
        const auto attribute = IsAscii(name) ? m_cursor.attribute(name) : m_cursor.attribute(ToUtf8(name).c_str());
        if (attribute)
            value = m_recentValues.Convert(attribute.value());
        return !attribute.empty();
    }

    bool SetAttribute(const char* name, const CString& value) override {
        const std::string utf8Name = ToUtf8(name);
        const std::string utf8Value = ToUtf8(value);
        if (!IsElement() || !IsWritableName(utf8Name) || !IsXmlText(utf8Value))
            return false;
        pugi::xml_attribute attribute = m_cursor.attribute(utf8Name.c_str());
        if (!attribute)
            attribute = m_cursor.append_attribute(utf8Name.c_str());
        return attribute.set_value(utf8Value.c_str());
    }

    bool GetChildValueAt(int index, CString& value) override { return ReadValue(ChildAt({}, index), value); }
    bool GetChildValue(const char* path, CString& value) override { return ReadValue(Find(m_cursor, path), value); }

    bool SelectParent() override {
        if (!m_cursor.parent())
            return false;
        m_cursor = m_cursor.parent();
        --m_depth;
        return true;
    }

    bool GetNodeName(CString& name) override {
        switch (m_cursor.type()) {
        case pugi::node_null:
            return false;
        case pugi::node_document:
            name = "#document";
            break;
        case pugi::node_comment:
            name = "#comment";
            break;
        case pugi::node_pcdata:
            name = "#text";
            break;
        case pugi::node_cdata:
            name = "#cdata-section";
            break;
        default:
            name = FromUtf8(m_cursor.name());
        }
        return true;
    }

    bool SelectChildAt(int index) override { return Descend(ChildAt({}, index)); }

    bool SetValue(const CString& value) override {
        if (value.IsEmpty())
            return !m_cursor.empty();
        const std::string utf8 = ToUtf8(value);
        if (!IsXmlText(utf8))
            return false;
        if (!IsElement())
            return m_cursor.set_value(utf8.c_str());
        return DeleteChildren() && m_cursor.append_child(pugi::node_pcdata).set_value(utf8.c_str());
    }

    bool FindNode(const char* path) override { return SelectNode(path); }
    bool IsElement() const override { return m_cursor.type() == pugi::node_element; }
    LoadError GetLoadError() const override { return m_loadError; }

private:
    // The child that was last asked for by its index, from which the next one is a short way.
    struct Walk {
        std::string name;
        Node child;
        int index = 0;
    };
    struct LevelWalks {
        Walk byName;
        Walk byIndex;
    };

    LoadError ReadDocument(const char* path) try {
        auto bytes = ReadWholeFile(path);
        if (!bytes) {
            const DWORD error = GetLastError();
            const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
            return missing ? LoadError::Missing : LoadError::Unreadable;
        }
        const auto encoding = XmlEncoding::OfFile(*bytes);
        auto utf8 = encoding ? encoding->Decode(std::move(*bytes)) : std::nullopt;
        auto document = utf8 ? Parse(std::move(*utf8), *encoding) : nullptr;
        if (!document)
            return LoadError::IllFormed;
        m_document = std::move(document);
        return LoadError::None;
    } catch (const std::bad_alloc&) {
        return LoadError::Unreadable;
    }

    void Restart() {
        if (!m_document->nodes.first_child())
            m_document->encoding = {};
        m_cursor = m_document->nodes;
        m_depth = 0;
        m_walks.clear();
    }

    bool IsWritableName(const std::string& name) const { return IsXmlName(name) && m_document->encoding.CanHold(name); }

    bool Descend(Node child) {
        if (!child)
            return false;
        m_cursor = child;
        ++m_depth;
        return true;
    }

    // For when nodes below the cursor go.
    void ForgetWalks() { m_walks.resize(std::min(m_walks.size(), m_depth)); }

    Node ChildAt(const std::string& name, int index) {
        if (index < 0)
            return {};
        m_walks.resize(std::max(m_walks.size(), m_depth + 1));
        Walk& walk = name.empty() ? m_walks[m_depth].byIndex : m_walks[m_depth].byName;
        const auto seek = [&name](Node node, bool forward) {
            while (node && !Matches(node, name))
                node = forward ? node.next_sibling() : node.previous_sibling();
            return node;
        };

        const bool resume =
            walk.child && walk.child.parent() == m_cursor && walk.name == name && index >= walk.index / 2;
        Node child = resume ? walk.child : seek(m_cursor.first_child(), true);
        int at = resume ? walk.index : 0;
        for (; child && at < index; ++at)
            child = seek(child.next_sibling(), true);
        for (; child && at > index; --at)
            child = seek(child.previous_sibling(), false);
        if (child) {
            if (!resume)
                walk.name = name;
            walk.child = child;
            walk.index = index;
        }
        return child;
    }

    bool Count(const std::string& name, int& count) const {
        if (!m_cursor)
            return false;
        count = 0;
        for (const Node child : m_cursor.children())
            count += Matches(child, name);
        return true;
    }

    std::unique_ptr<Document> m_document = std::make_unique<Document>();
    Node m_cursor;
    size_t m_depth = 0;
    std::vector<LevelWalks> m_walks;  // by the depth of the parent
    RecentValues m_recentValues;
    LoadError m_loadError = LoadError::None;
};

}  // namespace

CString IXMLTree::AttributeText(const char* name) {
    CString text;
    GetAttribute(name, text);
    return text;
}

int IXMLTree::AttributeInt(const char* name) {
    return std::strtol(AttributeText(name), nullptr, 10);
}

bool IXMLTree::SetIntAttribute(const char* name, int value) {
    return SetAttribute(name, CString::Formatted("%d", value));
}

void IXMLTree::ForEachChild(const char* name, const std::function<void()>& visit) {
    for (int index = 0; SelectChild(name, index); ++index) {
        visit();
        SelectParent();
    }
}

void IXMLTree::ForEachElement(const std::function<void()>& visit) {
    for (int index = 0; SelectChildAt(index); ++index) {
        if (IsElement())
            visit();
        SelectParent();
    }
}

bool CXMLTreeCreator::CreateXMLTree(std::unique_ptr<IXMLTree>& tree) {
    try {
        tree = std::make_unique<CXMLTreeImp>();
        return true;
    } catch (const std::bad_alloc&) {
        CLog4C::LogException("CXMLTreeImp CreateInstance Faild , %s", "exception unknow error");
        throw "不能创建XML解析器对象";
    }
}
