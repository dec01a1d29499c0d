#pragma once

#include <vector>

#include "records/template_requests.h"
#include "web_client/commands/wire.h"

// Between the template records and their messages.

// Without the rows of categories that this version does not know.
std::vector<TemplFilterCondition> ReadFilterConditions(const ns1__getKelvoraFilterConditionsResponse& response);
TemplOverviewItem ReadOverview(const ns1__zkTemplOverview& source);
GET_TEMP_DETAIL_RES ReadDetail(const ns1__zkTemplInfo& source);

void RuleChangesToUtf8(std::vector<TemplRuleChange>& changes);
// The list points into `changes` and `parts`.
void SetRuleChanges(int& count, ns1__zkTemplRuleParam**& entries, std::vector<TemplRuleChange>& changes,
                    CRequestParts& parts);
