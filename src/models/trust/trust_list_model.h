#pragma once

#include <windows.h>

#include <memory>

#include "models/trust/trust_types.h"

class CTrustListModelImpl_v1;
class IXMLTree;

// The document of one project's trust list, shared by its error set and its rule set. Callers hold the trust lock.
//
// A file that cannot be opened, or is not a trust list of a version that we know, is never written: the reads then find
// nothing, and the writes and Save answer FALSE.
class CTrustListModel {
public:
    CTrustListModel(CString path, CString version);
    ~CTrustListModel();

    // Creates a missing file. An ill-formed one is kept beside it, with ".bad" added to its name, and begun anew.
    BOOL Load();

    TrustedErrorMap ReadTrustErrors();
    TrustRuleTree ReadTrustRules();
    // These change the document alone. FALSE when it lacks the section.
    BOOL WriteTrustErrors(const TrustedErrorMap& errors);
    BOOL WriteTrustRules(const TrustRuleTree& rules);
    // Stores both sections.
    BOOL Save();

private:
    BOOL ReplaceUnloadableFile();
    BOOL ReadVersion();
    std::unique_ptr<CTrustListModelImpl_v1> CreateImpl() const;

    const CString m_path;
    CString m_version;  // the one asked for, until the file names its own
    std::unique_ptr<IXMLTree> m_tree;
    std::unique_ptr<CTrustListModelImpl_v1> m_impl;  // borrows the tree
};

// Loaded on the first request for the path, whatever version later ones name. Never null.
std::shared_ptr<CTrustListModel> GetTrustListModel(const CString& path, const CString& version);
// Empties the cache; call it after releasing the sets.
void ReleaseTrustListModels();
