/*
 * Loads one trust list into an XML tree and passes reads and writes of its two sections to an
 * implementation chosen by version. m_impl decides what is possible: it is set once a document is
 * in memory and its version is known, and while it is null the reads give empty maps and the
 * writes and Save answer FALSE. GetTrustListModel shares one object per path through TrustCache.
 */
#include "models/trust/trust_list_model.h"

#include "foundation/log.h"
#include "models/trust/trust_cache.h"
#include "models/trust/trust_list_model_impl.h"

CTrustListModel::CTrustListModel(CString path, CString version)
    : m_path(std::move(path)), m_version(std::move(version)) {}

// Defined here, where the types behind the two unique_ptrs are complete; the header only declares
// them.
CTrustListModel::~CTrustListModel() = default;

BOOL CTrustListModel::Load() {
    // The implementation borrows the tree that is about to be replaced, so it has to go first.
    m_impl.reset();
    try {
        CXMLTreeCreator::CreateXMLTree(m_tree);
    } catch (const char*) {
        CLog4C::LogInfo("[ERROR]: allocate XMLTree object error");
        return FALSE;
    }
    if (m_path.IsEmpty()) {
        CLog4C::LogInfo("[ERROR]: trust list file name is empty!");
        return FALSE;
    }
    if (!m_tree->LoadFile(m_path)) {
        CLog4C::LogInfo("[ERROR]: XMLTree load file %s failed!", m_path);
        return ReplaceUnloadableFile();
    }
    if (!ReadVersion())
        return FALSE;
    m_impl = CreateImpl();
    return TRUE;
}

BOOL CTrustListModel::ReplaceUnloadableFile() {
    // Asked for before CreateDefault, which loads the default text into the same tree.
    const IXMLTree::LoadError error = m_tree->GetLoadError();
    auto impl = error != IXMLTree::LoadError::Unreadable ? CreateImpl() : nullptr;
    if (!impl || !impl->CreateDefault())
        return FALSE;
    // If the move fails, m_impl is still null, so nothing can save over the damaged file. list.xml
    // becomes list.xml.bad and replaces an earlier file of that name.
    if (error == IXMLTree::LoadError::IllFormed && !MoveFileExA(m_path, m_path + ".bad", MOVEFILE_REPLACE_EXISTING)) {
        CLog4C::LogInfo("[ERROR]: keep damaged file %s aside failed!", m_path);
        return FALSE;
    }
    m_impl = std::move(impl);
    // Should this fail, the document in memory serves all the same.
    Save();
    return TRUE;
}

BOOL CTrustListModel::ReadVersion() {
    if (!m_tree->SelectNode(kTrustListRoot)) {
        CLog4C::LogInfo("[ERROR]: parse version from file %s failed!", m_path);
        return FALSE;
    }
    m_tree->GetAttribute("Version", m_version);
    return TRUE;
}

std::unique_ptr<CTrustListModelImpl_v1> CTrustListModel::CreateImpl() const {
    if (m_version == kTrustListVersion)
        return std::make_unique<CTrustListModelImpl_v1>(*m_tree);
    CLog4C::LogInfo("version %s is not valid", m_version);
    return nullptr;
}

TrustedErrorMap CTrustListModel::ReadTrustErrors() {
    return m_impl ? m_impl->ReadTrustErrors() : TrustedErrorMap();
}

TrustRuleTree CTrustListModel::ReadTrustRules() {
    return m_impl ? m_impl->ReadTrustRules() : TrustRuleTree();
}

BOOL CTrustListModel::WriteTrustErrors(const TrustedErrorMap& errors) {
    return m_impl && m_impl->WriteTrustErrors(errors);
}

BOOL CTrustListModel::WriteTrustRules(const TrustRuleTree& rules) {
    return m_impl && m_impl->WriteTrustRules(rules);
}

BOOL CTrustListModel::Save() {
    return m_impl && m_tree->SaveFile(m_path);
}

std::shared_ptr<CTrustListModel> GetTrustListModel(const CString& path, const CString& version) {
    return TrustCache<CTrustListModel>::Get(path, version);
}

void ReleaseTrustListModels() {
    TrustCache<CTrustListModel>::Release();
}
