/*
 * Opens one result file and passes requests on to the reader for the version that its root element
 * names. Load has to succeed first: it makes m_impl, and without that the operations on the
 * content answer FALSE. m_impl changes only the tree in memory. SetOverview, SetCheckingParam and
 * the two operations that mark errors then call Save to write the tree back, while AddIgnoredItems
 * and AddFixedItems leave that to the caller.
 */
#include "models/results/result_model.h"

#include "foundation/log.h"
#include "models/results/result_model_impl.h"

CCheckResultModel::CCheckResultModel(CString path) : m_path(std::move(path)) {}

CCheckResultModel::~CCheckResultModel() = default;

BOOL CCheckResultModel::Load() {
    // m_impl holds a reference to the tree, so it has to go before the tree does. A load that
    // fails further down then leaves no reader of the former content behind.
    m_impl.reset();
    m_version.Empty();
    CXMLTreeCreator::CreateXMLTree(m_tree);
    if (m_path.IsEmpty()) {
        CLog4C::LogInfo("[ERROR]: Result file name is empty.");
        return FALSE;
    }
    if (!m_tree->LoadFile(m_path)) {
        CLog4C::LogInfo("[ERROR]: Load file %s failed!", m_path);
        return FALSE;
    }
    if (!m_tree->SelectNode(kResultRoot))
        return FALSE;
    if (!m_tree->GetAttribute("Version", m_version)) {
        CLog4C::LogInfo("[ERROR]: 解析检查结果版本号失败");
        return FALSE;
    }
    // Any other version text leaves m_impl null and the load fails, though GetVersion still
    // answers the text that was read.
    if (m_version == kResultVersion1)
        m_impl = std::make_unique<CCheckResultModelImpl_v1>(*m_tree);
    else if (m_version == kResultVersion2)
        m_impl = std::make_unique<CCheckResultModelImpl_v2>(*m_tree);
    else if (m_version == kResultVersion3)
        m_impl = std::make_unique<CCheckResultModelImpl_v3>(*m_tree);
    return m_impl != nullptr;
}

bool CCheckResultModel::Save() {
    if (!m_impl)
        return false;
    // The host makes result files; we only ever complete one. A file that the user deleted while it was open stays
    // deleted.
    if (m_tree->SaveOverFile(m_path))
        return true;
    CLog4C::LogInfo("[ERROR]: Save result file %s failed!Error code:%d.", m_path, GetLastError());
    return false;
}

BOOL CCheckResultModel::GetOverview(CheckResultOverview& overview) {
    return m_impl && m_impl->ReadOverview(overview);
}

BOOL CCheckResultModel::SetOverview(const CheckResultOverview& overview) {
    return m_impl && m_impl->WriteOverview(overview) && Save();
}

BOOL CCheckResultModel::GetErrorItems(const std::set<CString>& bigCategories, CheckResultItemMap& items) {
    // Without a loaded file the caller's map stays as it was; otherwise its former content is
    // replaced.
    if (m_impl)
        items = m_impl->ReadErrorItems(bigCategories);
    return m_impl != nullptr;
}

BOOL CCheckResultModel::GetAllErrorItems(CheckResultItemMap& items) {
    if (m_impl)
        items = m_impl->ReadAllErrorItems();
    return m_impl != nullptr;
}

BOOL CCheckResultModel::SetItemsIgnored(const std::set<CString>& guids, BOOL ignore) {
    // The chain stops at the first failure, so a change that did not go through is not written to
    // the file.
    return m_impl && m_impl->SetItemsIgnored(guids, ignore) && Save();
}

BOOL CCheckResultModel::SetItemsFixed(const std::set<CString>& guids, BOOL fixed) {
    return m_impl && fixed && m_impl->SetItemsFixed(guids) && Save();
}

BOOL CCheckResultModel::GetIgnoredItems(std::set<CString>& guids) {
    return m_impl && m_impl->ReadPathList(kIgnoredList, guids);
}

BOOL CCheckResultModel::GetFixedItems(std::set<CString>& guids) {
    return m_impl && m_impl->ReadPathList(kFixedList, guids);
}

BOOL CCheckResultModel::AddIgnoredItems(const std::set<CString>& guids) {
    return m_impl && m_impl->AddPaths(kIgnoredList, guids);
}

BOOL CCheckResultModel::AddFixedItems(const std::set<CString>& guids) {
    return m_impl && m_impl->AddPaths(kFixedList, guids);
}

BOOL CCheckResultModel::GetCheckingParam(CheckingParamInfo& param) {
    if (!m_impl || !m_impl->ReadCheckingParam(param))
        return FALSE;
    // The path is no attribute of the element; it is the one this object holds.
    param.path = m_path.ToStd();
    return TRUE;
}

BOOL CCheckResultModel::SetCheckingParam(const CheckingParamInfo& param) {
    return m_impl && m_impl->WriteCheckingParam(param) && Save();
}
