#include "check_windows/result/sort_conf.h"

#include "foundation/file_util.h"
#include "foundation/log.h"

namespace {

constexpr char kLevelsPath[] = "sort_conf/enable_level";
constexpr char kLevel[] = "level";
constexpr char kName[] = "name";
constexpr char kDefaultText[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sort_conf>\n\t<enable_level>\n\t</enable_level>\n</sort_conf>";

}  // namespace

CSortConf::CSortConf(CString path) : m_path(std::move(path)) {
    CXMLTreeCreator::CreateXMLTree(m_tree);
}

CString CSortConf::DefaultPath() {
    return GetOwnModuleFolder() + "sort_conf.xml";
}

BOOL CSortConf::Load() {
    if (m_tree->LoadFile(m_path))
        return TRUE;
    CLog4C::LogInfo("[ERROR]: Load file %s failed!", m_path);
    return FALSE;
}

BOOL CSortConf::CreateDefault() {
    // Written as it stands: the tree would drop its layout.
    return m_tree->LoadXML(kDefaultText) && ReplaceWholeFile(m_path, kDefaultText);
}

BOOL CSortConf::ReadLevels(GroupingLevels& levels) {
    if (!m_tree->SelectNode(kLevelsPath))
        return FALSE;
    m_tree->ForEachChild(kLevel, [&] {
        if (CString name = m_tree->AttributeText(kName); !name.IsEmpty())
            levels.push_back(std::move(name));
    });
    return TRUE;
}

BOOL CSortConf::WriteLevels(const GroupingLevels& levels) {
    if (!m_tree->SelectNode(kLevelsPath))
        return FALSE;
    while (m_tree->SelectChild(kLevel))
        m_tree->DeleteNode();
    for (const CString& level : levels) {
        if (m_tree->AddChild(kLevel)) {
            m_tree->SetAttribute(kName, level);
            m_tree->SelectParent();
        }
    }
    return TRUE;
}

BOOL CSortConf::Save() {
    return m_tree->SaveFile(m_path);
}
