/*
 * Loads a project from XML and answers questions about its floors and components. Texts are
 * converted to the system's code page while reading, so later comparisons with the program's own
 * strings work on plain bytes. Stored properties stay in each component's map, and lengths and
 * ratios are worked out from them on request. The floor pointers handed out point into the
 * project's own vector and last only until that vector changes.
 */
#include "host/project.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "afx/cstring.h"

namespace sample {
namespace {

std::string ToAnsi(const char* utf8) {
    return CString(pugi::as_wide(utf8)).ToStd();
}

std::string Text(pugi::xml_node element, const char* attribute) {
    return ToAnsi(element.attribute(attribute).value());
}

Component ReadComponent(pugi::xml_node element) {
    const Point start{element.attribute("X").as_double(), element.attribute("Y").as_double()};
    // A missing X2 or Y2 falls back to the start, so a column needs only X and Y.
    const Point end{element.attribute("X2").as_double(start.x), element.attribute("Y2").as_double(start.y)};
    Component component{element.attribute("Id").as_int(),
                        Text(element, "Class"),
                        Text(element, "Subclass"),
                        Text(element, "Name"),
                        start,
                        end,
                        {}};
    for (const pugi::xml_attribute attribute : element.attributes()) {
        // pugixml hands out UTF-8, where a character outside ASCII begins with a byte of 0x80 or
        // more; names such as Id and X are thus skipped. The cast matters because a signed char
        // could never reach 0x80.
        const bool isProperty = static_cast<unsigned char>(*attribute.name()) >= 0x80;  // they have Chinese names
        if (isProperty)
            component.properties[ToAnsi(attribute.name())] = attribute.as_double();
    }
    return component;
}

std::optional<double> Ratio(std::optional<double> above, std::optional<double> below) {
    // A missing or non-positive divisor gives no ratio, which spares the callers infinities.
    return above && below && *below > 0 ? std::optional(*above / *below) : std::nullopt;
}

}  // namespace

// A stored value wins over a derived one. The ratios call this method again, so they also use
// stored values first: a section 600 high and 300 wide gives 2, and a length of 6000 over that
// height gives 10. A column without a stored length measures 0, not nothing.
std::optional<double> Component::Measure(const std::string& property) const {
    if (const auto found = properties.find(property); found != properties.end())
        return found->second;
    if (property == "长度")
        return std::hypot(end.x - start.x, end.y - start.y);
    if (property == "高宽比")
        return Ratio(Measure("截面高度"), Measure("截面宽度"));
    if (property == "跨高比")
        return Ratio(Measure("长度"), Measure("截面高度"));
    return std::nullopt;
}

Project Project::Load(const std::filesystem::path& file) {
    pugi::xml_document document;
    const bool parsed = document.load_file(file.c_str());
    const pugi::xml_node root = document.child("Project");
    // A failed load or another root element leaves a null node, whose children are null too, so
    // the one test covers these cases.
    if (!parsed || !root.child("Floor"))
        throw std::runtime_error("not a project: " + CString(file.wstring()).ToStd());

    Project project{
        Text(root, "Major"),
        {Text(root, "StructType"), Text(root, "Province"), Text(root, "City"),
         root.attribute("TemplateCategory").as_int(), root.attribute("TemplateId").as_int(), Text(root, "Name")},
        {}};
    for (const pugi::xml_node element : root.children("Floor")) {
        // The reference stays valid because no floor is added while this one is being filled.
        Floor& floor = project.floors.emplace_back(Text(element, "Name"));
        for (const pugi::xml_node component : element.children("Component"))
            floor.components.push_back(ReadComponent(component));
    }
    return project;
}

Floor* Project::FindFloor(const std::string& name) {
    const auto found = std::ranges::find(floors, name, &Floor::name);
    return found != floors.end() ? &*found : nullptr;
}

Floor* Project::FloorOf(int componentId) {
    // The first floor with the id wins, so ids need to be unique across the whole project, not
    // just within a floor.
    for (Floor& floor : floors) {
        if (std::ranges::count(floor.components, componentId, &Component::id) > 0)
            return &floor;
    }
    return nullptr;
}

std::vector<NamedStringList> Project::ComponentClasses() const {
    std::vector<NamedStringList> classes;
    for (const Floor& floor : floors) {
        for (const Component& component : floor.components) {
            auto entry = std::ranges::find(classes, component.bigClass, &NamedStringList::name);
            if (entry == classes.end())
                entry = classes.insert(entry, {component.bigClass, {}});
            if (std::ranges::count(entry->values, component.subclass) == 0)
                entry->values.Add(component.subclass);
        }
    }
    return classes;
}

}  // namespace sample
