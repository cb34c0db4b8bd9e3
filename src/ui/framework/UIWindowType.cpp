/*
 * Demangles a type's name, keeping the raw one on failure, and cuts it after the last "::", so
 * "ui::UIChat" gives "UIChat".
 */
#include "ui/framework/UIWindowType.h"

#include <cxxabi.h>

#include <cstdlib>

std::string UIWindowType::NameOf(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
