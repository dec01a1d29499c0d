#pragma once

// The boxes that open and close a tree's rows.
#define IDB_TREE_PLUS 15059
#define IDB_TREE_PLUS_SHADED 15056
#define IDB_TREE_MINUS 15057
#define IDB_TREE_MINUS_SHADED 15058
