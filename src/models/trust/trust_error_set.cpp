/*
 * Keeps one project's trusted errors in memory, indexed by GUID and by rule, and writes them back
 * through the shared list model. While an edit is open, additions and removals go to a copy;
 * Commit makes that copy the committed set, rebuilds both indexes and saves. TrustCache calls Load
 * with the trust lock held, and Load takes the same lock again, so the lock has to be re-entrant.
 */
#include "models/trust/trust_error_set.h"

#include "models/trust/trust_cache.h"
#include "models/trust/trust_list_model.h"

void CTrustErrorSet::Load() {
    const CSAutoLock lock(GetTrustLock());
    m_model = GetTrustListModel(m_path, m_version);
    SetCommitted(m_model->ReadTrustErrors());
}

BOOL CTrustErrorSet::IsTrusted(const CString& guid) const {
    const CSAutoLock lock(GetTrustLock());
    return m_trustedGuids.contains(guid);
}

std::vector<StringPair> CTrustErrorSet::GetErrorsOfRule(const CString& ruleKey) const {
    const CSAutoLock lock(GetTrustLock());
    std::vector<StringPair> errors;
    if (const auto rule = m_argumentsByRule.find(ruleKey); rule != m_argumentsByRule.end()) {
        for (const auto& [guid, argument] : rule->second)
            errors.push_back({guid.ToStd(), argument.ToStd()});
    }
    return errors;
}

TrustedErrorMap CTrustErrorSet::GetErrors() const {
    const CSAutoLock lock(GetTrustLock());
    return m_committed;
}

int CTrustErrorSet::GetCount() const {
    const CSAutoLock lock(GetTrustLock());
    return static_cast<int>(m_committed.size());
}

// Index runs only for a new GUID. Were a known one indexed again under another rule key,
// RemoveError, which looks under the stored error's rule, would leave that second entry behind.
void CTrustErrorSet::AddError(const CheckResultItem& error) {
    const CSAutoLock lock(GetTrustLock());
    if (m_edit)
        m_edit->try_emplace(error.guid, error);
    else if (m_committed.try_emplace(error.guid, error).second)
        Index(error);
}

BOOL CTrustErrorSet::RemoveError(const CString& guid) {
    const CSAutoLock lock(GetTrustLock());
    if (m_edit)
        return m_edit->erase(guid) > 0;
    // The extracted node keeps the error alive, so its rule key can still be read after the
    // removal.
    const auto removed = m_committed.extract(guid);
    if (removed) {
        m_argumentsByRule[removed.mapped().ruleKey].erase(guid);
        m_trustedGuids.erase(guid);
    }
    return !removed.empty();
}

void CTrustErrorSet::BeginEdit() {
    const CSAutoLock lock(GetTrustLock());
    m_edit = m_committed;
}

void CTrustErrorSet::CancelEdit() {
    const CSAutoLock lock(GetTrustLock());
    m_edit.reset();
}

BOOL CTrustErrorSet::Commit() {
    const CSAutoLock lock(GetTrustLock());
    if (m_edit)
        SetCommitted(*m_edit);
    // The file is saved only if the section could be written to the document first.
    return m_model && m_model->WriteTrustErrors(m_committed) && m_model->Save();
}

void CTrustErrorSet::SetCommitted(TrustedErrorMap errors) {
    m_committed = std::move(errors);
    m_argumentsByRule.clear();
    m_trustedGuids.clear();
    for (const auto& [guid, error] : m_committed)
        Index(error);
}

void CTrustErrorSet::Index(const CheckResultItem& error) {
    m_argumentsByRule[error.ruleKey][error.guid] = error.argument;
    m_trustedGuids.insert(error.guid);
}

std::shared_ptr<CTrustErrorSet> GetTrustErrorSet(const CString& path, const CString& version) {
    return TrustCache<CTrustErrorSet>::Get(path, version);
}

void ReleaseTrustErrorSets() {
    TrustCache<CTrustErrorSet>::Release();
}
