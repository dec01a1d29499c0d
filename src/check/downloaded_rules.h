#pragma once

#include <string>
#include <vector>

#include "records/rule_records.h"

// What the rule download and the guide's both do with the service's answer.

// A fresh token for the service to sign; empty when the system has none to give.
std::string NewSignToken();

// Whether the answer is the service's own, to the request that carried the token. A mismatch is logged.
bool IsSignedFor(const Get_KelvoraRules_ResV2& answer, const std::string& token);

// The rules as the host evaluates them: wildcards resolved against the project's classes, unticked subclasses left out.
std::vector<KelvoraRuleData> ConvertRules(std::vector<KelvoraRuleInfo> rules,
                                          const std::vector<NamedStringList>& projectClasses);
