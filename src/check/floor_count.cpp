#include "check/floor_count.h"

#include <cstdlib>
#include <vector>

#include "foundation/log.h"
#include "foundation/text_util.h"

namespace {

// Below 1 for a name that breaks the forms.
long long CountStoreys(const CString& name) {
    std::vector<CString> parts;
    for (const char* comma : {",", "，"}) {
        if (name.Find(comma) < 0)
            continue;
        SplitString(name, comma, parts);
        if (parts.size() != 2 || parts[0].IsEmpty() || parts[1].IsEmpty())
            return 0;
        const long long first = std::strtol(parts[0], nullptr, 10), last = std::strtol(parts[1], nullptr, 10);
        // Basements count down from -1 beneath floor 1: a building has no floor 0.
        const bool spansGroundLevel = first < 0 && last > 0;
        return 1LL + last - first - (spansGroundLevel ? 1 : 0);
    }
    if (name.Find('/') < 0)
        return 1;
    SplitString(name, "/", parts);
    return parts.size() >= 2 ? std::ssize(parts) : 0;
}

}  // namespace

int GetFloorCount(const CString& floorName) {
    const long long count = CountStoreys(floorName);
    if (count >= 1 && count <= INT_MAX)
        return static_cast<int>(count);
    CLog4C::LogInfo("[ERROR]:  楼层名称:%s 不满足规则", floorName);
    return 1;
}
