#pragma once

#include <windows.h>

#include <memory>

#include "foundation/xml_tree.h"
#include "result_tree/result_tree_grid.h"

// sort_conf.xml beside the library: the levels by which the result tree groups, the outermost first, as
//   <sort_conf><enable_level><level name="楼层"/>...</enable_level></sort_conf>
// An empty enable_level stands for the default levels. One thread at a time may use an object.
class CSortConf {
public:
    explicit CSortConf(CString path);

    // Beside the library.
    static CString DefaultPath();

    BOOL Load();
    // Writes the file anew with no levels.
    BOOL CreateDefault();
    // Appends the named levels. FALSE when the file has no enable_level.
    BOOL ReadLevels(GroupingLevels& levels);
    // Replaces the levels, without saving. FALSE when the file has no enable_level.
    BOOL WriteLevels(const GroupingLevels& levels);
    BOOL Save();

private:
    std::unique_ptr<IXMLTree> m_tree;
    const CString m_path;
};
