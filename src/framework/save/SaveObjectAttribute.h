#pragma once

#include <string>

// A marker a class author may put beside a saved member, naming it; the item builder does not read it.
struct SaveObjectAttribute {
    std::string name;
};
