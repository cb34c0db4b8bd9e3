#pragma once

#include <map>
#include <string>

#include "ui/framework/UIWindowType.h"

// The layout path of each window type, fixed in code and filled on the first lookup.
class UIWindowPath {
public:
    // The empty string for a type without a row.
    static const std::string& GetPath(const UIWindowType& type);
    static const std::string& GetPath(const std::string& typeName);
    // The table itself, for tests and tools (filled on first use).
    static const std::map<std::string, std::string>& table();
};
