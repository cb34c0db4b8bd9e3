/*
 * Compares a resource kind text with the ResourceType constants, leaving the case-blind match to
 * Util::EqualsLowerCase, so callers need no folding first.
 */
#include "scene/ResourceUtil.h"

#include "framework/Util.h"
#include "scene/ResourceType.h"

bool ResourceUtil::IsBox(std::string_view type) {
    return Util::EqualsLowerCase(type, ResourceType::BOX);
}

bool ResourceUtil::IsTree(std::string_view type) {
    return Util::EqualsLowerCase(type, ResourceType::TREE);
}

bool ResourceUtil::IsBourock(std::string_view type) {
    return Util::EqualsLowerCase(type, ResourceType::BOUROCK);
}
