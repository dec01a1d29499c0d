/*
 * Tests a component against a rule and carries out repairs. The rule's method name picks a
 * function from a table, which returns at most one defect and leaves the project unchanged. A
 * defect holds its repair as a type and a text argument, which Repair later parses and applies to
 * the component it looks up again by id. The writing and the parsing of that argument must
 * therefore change together.
 */
#include "host/rule_methods.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "afx/cstring.h"

namespace sample {
namespace {

// The arguments are "ID", or for kSetProperty "ID PROPERTY VALUE".
constexpr char kLocateOnly[] = "Locate";
constexpr char kSetProperty[] = "SetProperty";
constexpr char kDelete[] = "Delete";

using Verdict = std::optional<Defect>;

std::string Param(const KelvoraRuleData& rule, const char* name) {
    const auto found = std::ranges::find(rule.customParams, name, &StringPair::first);
    // A missing parameter becomes an empty text, which Number reads as 0.
    return found != rule.customParams.end() ? found->second : std::string();
}

double Number(const std::string& text) {
    return std::atof(text.c_str());
}

Defect Plain(const Component& component, const CString& text, const char* type = kLocateOnly) {
    return {text.ToStd(), type, std::to_string(component.id)};
}

Defect Settable(const Component& component, const CString& text, const std::string& property, double value) {
    // Fifteen digits keep values that plain %g would round to six, such as 1234567. Repair splits
    // at white space, so the property name must not contain any.
    return {text.ToStd(), kSetProperty, CString::Formatted("%d %s %.15g", component.id, property, value).ToStd()};
}

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Measures to the segment, not to the endless line through it. For an axis from (0,0) to (6000,0)
// and the point (7000,0), the share 1.17 is clamped to 1 and the distance is 1000. An axis without
// length, as a column has, counts as its single point.
double DistanceToAxis(Point point, const Component& component) {
    const Point from = component.start;
    const double dx = component.end.x - from.x, dy = component.end.y - from.y, square = dx * dx + dy * dy;
    const double along = square > 0 ? ((point.x - from.x) * dx + (point.y - from.y) * dy) / square : 0;
    const double share = std::clamp(along, 0.0, 1.0);
    return Distance(point, {from.x + share * dx, from.y + share * dy});
}

// Each expression is a property followed by ">=" or "<="; its restraint is the limit.
Verdict CheckRange(const KelvoraRuleData& rule, const Floor&, const Component& component) {
    for (const auto& [restraint, expression] : rule.expressions) {
        const bool isMinimum = expression.ends_with(">=");
        if (!isMinimum && !expression.ends_with("<="))
            continue;
        const std::string property = expression.substr(0, expression.size() - 2);
        const std::optional<double> value = component.Measure(property);
        const double limit = Number(restraint);
        // A value that the component lacks is passed over here; reporting it is left to
        // CheckRequired. The limit itself is allowed in both directions.
        if (!value || (isMinimum ? *value >= limit : *value <= limit))
            continue;
        const CString text = CString::Formatted("%s为%g，%s%g", property, *value, isMinimum ? "小于" : "大于", limit);
        // Only a stored property can be set to the limit. A derived one, such as a ratio, has no
        // single value to write back, so its defect can just be located.
        return component.properties.contains(property) ? Settable(component, text, property, limit)
                                                       : Plain(component, text);
    }
    return std::nullopt;
}

Verdict CheckRequired(const KelvoraRuleData& rule, const Floor&, const Component& component) {
    const std::string property = Param(rule, "属性名称");
    if (component.Measure(property))
        return std::nullopt;
    return Settable(component, "没有设置" + property, property, Number(Param(rule, "默认值")));
}

Verdict CheckMultiple(const KelvoraRuleData& rule, const Floor&, const Component& component) {
    const std::string property = Param(rule, "属性名称");
    const double module = Number(Param(rule, "模数(mm)"));
    // Looks at stored properties only, since the suggested repair overwrites the value. A missing
    // or zero module ends the check before it could become a divisor.
    const auto found = component.properties.find(property);
    if (found == component.properties.end() || module <= 0 || std::fmod(found->second, module) == 0)
        return std::nullopt;
    return Settable(component, CString::Formatted("%s为%g，不是%g的整数倍", property, found->second, module), property,
                    std::ceil(found->second / module) * module);
}

// Of two components in one place, the later is the duplicate.
Verdict CheckDuplicate(const KelvoraRuleData& rule, const Floor& floor, const Component& component) {
    const double tolerance = Number(Param(rule, "允许偏差(mm)"));
    for (const Component& other : floor.components) {
        // Comparing ids reports a pair once and spares the lowest: of 3, 5 and 8 in exactly the
        // same place, 5 and 8 are reported, so deleting both still leaves 3.
        if (other.id < component.id && other.subclass == component.subclass &&
            Distance(other.start, component.start) <= tolerance && Distance(other.end, component.end) <= tolerance) {
            return Plain(component, "与" + other.name + "重复布置", kDelete);
        }
    }
    return std::nullopt;
}

Verdict CheckSupport(const KelvoraRuleData& rule, const Floor& floor, const Component& component) {
    const double tolerance = Number(Param(rule, "允许偏差(mm)"));
    // Both ends need a support, and the first one without ends the check. Any other component
    // except a slab will do if its axis passes within the tolerance, anywhere along its length.
    for (const Point end : {component.start, component.end}) {
        const auto supports = [&](const Component& other) {
            return other.id != component.id && other.bigClass != kSlabClass && DistanceToAxis(end, other) <= tolerance;
        };
        if (std::ranges::none_of(floor.components, supports))
            return Plain(component, CString::Formatted("端点(%g,%g)没有支座", end.x, end.y));
    }
    return std::nullopt;
}

Verdict CheckName(const KelvoraRuleData& rule, const Floor&, const Component& component) {
    const std::string prefix = Param(rule, "名称前缀");
    // Without a prefix parameter every name passes, as each text starts with the empty one.
    return component.name.starts_with(prefix) ? Verdict() : Plain(component, "名称不以" + prefix + "开头");
}

// The names are matched exactly against the rule data. The shared signature is why some checks
// take a floor they do not use.
constexpr struct {
    const char* name;
    Verdict (*evaluate)(const KelvoraRuleData&, const Floor&, const Component&);
} kMethods[] = {
    {"CheckRange", CheckRange},         {"CheckRequired", CheckRequired}, {"CheckMultiple", CheckMultiple},
    {"CheckDuplicate", CheckDuplicate}, {"CheckSupport", CheckSupport},   {"CheckName", CheckName},
};

}  // namespace

bool Defect::CanFix() const {
    return type != kLocateOnly;
}

std::optional<Defect> Evaluate(const KelvoraRuleData& rule, const Floor& floor, const Component& component) {
    for (const auto& method : kMethods) {
        if (rule.methodName == method.name)
            return method.evaluate(rule, floor, component);
    }
    return std::nullopt;
}

int ComponentIdOf(const std::string& argument) {
    // Reading stops at the first space, so both argument forms work: "12" and "12 PROPERTY 300"
    // give 12.
    return std::atoi(argument.c_str());
}

bool Repair(Project& project, const std::string& type, const std::string& argument) {
    std::istringstream words(argument);
    int id = 0;
    Floor* const floor = words >> id ? project.FloorOf(id) : nullptr;
    if (!floor)
        return false;
    // Always finds the component, because FloorOf chose the floor by this same id.
    const auto component = std::ranges::find(floor->components, id, &Component::id);
    if (type == kDelete) {
        // Later components move up, so references to this floor's components do not survive a
        // deletion.
        floor->components.erase(component);
        return true;
    }
    std::string property;
    double value = 0;
    // Everything is parsed before anything is written, so a refused request leaves the component
    // as it was.
    if (type != kSetProperty || !(words >> property >> value))
        return false;
    // Adds the property when it is absent, which the repairs from CheckRequired rely on.
    component->properties[property] = value;
    return true;
}

}  // namespace sample
