/*
 * Goes through the pairs once, gathering plain ones by class and filling wildcards from the
 * project's classes: (A, x), (B, y), (A, z) give A with x and z, then B with y.
 */
#include "models/templates/component_groups.h"

#include <algorithm>

std::vector<ComponentGroup> ExpandComponents(const std::vector<TextPair>& pairs,
                                             const std::vector<NamedStringList>& projectClasses) {
    std::vector<ComponentGroup> groups;
    for (const auto& [bigClass, subclass] : pairs) {
        // A wildcard class takes every project class, whatever its subclass says; a wildcard
        // subclass takes only the class named.
        const bool anyClass = bigClass.Find('*') >= 0;
        if (anyClass || subclass.Find('*') >= 0) {
            for (const NamedStringList& known : projectClasses) {
                if (anyClass || bigClass == known.name)
                    groups.push_back({known.name, {known.values.begin(), known.values.end()}});
            }
            continue;
        }
        auto group = std::ranges::find(groups, bigClass.View(), &ComponentGroup::name);
        if (group == groups.end())
            group = groups.insert(group, {bigClass.ToStd(), {}});
        group->subclasses.push_back(subclass.ToStd());
    }
    return groups;
}
