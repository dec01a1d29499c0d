#pragma once

#include <windows.h>

#include <vector>

#include "models/trust/trust_types.h"

// What the rules tab of the trust-list window shows and edits: the rules that a result file reports together with those
// that the trust list names. Nobody else sees a change before Save. Used on its window's thread.
class CTrustRuleData {
public:
    // Big category and sub-category, then optionally floor and sub-component.
    using Path = std::vector<CString>;

    void SetResultFilePath(const CString& path) { m_resultPath = path; }
    void SetTrustListPath(const CString& path) { m_trustListPath = path; }
    void SetVersion(const CString& version) { m_version = version; }
    // FALSE when the result file does not load.
    BOOL Load();

    // These clear the trust of all below the entry, and leave those above it. FALSE when there is no such entry.
    BOOL TrustRules(const Path& path) { return SetTrusted(path, true); }
    BOOL UntrustRules(const Path& path) { return SetTrusted(path, false); }

    TrustRuleTree GetRuleStates() const { return m_states; }
    // The trusted entries, with all below them and the way to them.
    TrustRuleTree GetTrustedRules() const;
    // All but the trusted entries and what is below them.
    TrustRuleTree GetUntrustedRules() const;

    // Replaces the project's trusted rules and saves them. Without a successful Load it changes nothing: FALSE.
    BOOL Save();

private:
    BOOL SetTrusted(const Path& path, bool trusted);

    CString m_resultPath;
    CString m_trustListPath;
    CString m_version = kTrustListVersion;
    bool m_loaded = false;
    TrustRuleTree m_states;
};
