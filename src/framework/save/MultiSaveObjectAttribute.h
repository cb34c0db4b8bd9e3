#pragma once

#include <string>

// A marker a class author may put beside a saved list or dictionary, naming it; the item builder does not
// read it.
struct MultiSaveObjectAttribute {
    std::string name;
};
