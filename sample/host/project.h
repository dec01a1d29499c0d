#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kelvora/records.h"

// The sample application's building model. Texts are in the system's code page, lengths in millimetres.
namespace sample {

inline constexpr char kColumnClass[] = "柱";
inline constexpr char kBeamClass[] = "梁";
inline constexpr char kWallClass[] = "墙";
inline constexpr char kSlabClass[] = "板";

struct Point {
    double x = 0;
    double y = 0;
};

struct Component {
    int id = 0;
    std::string bigClass, subclass, name;
    Point start, end;  // equal for a column; opposite corners for a slab
    std::map<std::string, double> properties;

    // A stored property, or one that follows from them, such as the length.
    std::optional<double> Measure(const std::string& property) const;
};

struct Floor {
    std::string name;
    std::vector<Component> components;
};

struct Project {
    // Throws when the file cannot be read or has no floor.
    static Project Load(const std::filesystem::path& file);

    Floor* FindFloor(const std::string& name);
    Floor* FloorOf(int componentId);
    // The classes with their subclasses, in the order of first appearance.
    std::vector<NamedStringList> ComponentClasses() const;

    std::string major;
    ProjectCheckInfo info;
    std::vector<Floor> floors;
};

}  // namespace sample
