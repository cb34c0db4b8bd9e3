#pragma once

#include <cstdint>
#include <string>

#include "config/JsonSchema.h"

// The part of a character row that players and monsters share.
struct CharacterDD {
    std::string name;
    int32_t attack = 0;
    int32_t defense = 0;
    int32_t moveSpeed = 0;
    float attackSpeed = 0;
    int32_t view = 0;
    int32_t health = 0;
    int32_t range = 0;
    std::string minimapicon;
    std::string minimapdeadicon;

    // Adds the shared keys to the schema of a derived row.
    template <class R>
    static void AddKeys(JsonSchemaBuilder<R>& builder) {
        builder.template Key<&R::name>("name")
            .template Key<&R::attack>("attack")
            .template Key<&R::defense>("defense")
            .template Key<&R::moveSpeed>("moveSpeed")
            .template Key<&R::attackSpeed>("attackSpeed")
            .template Key<&R::view>("view")
            .template Key<&R::health>("health")
            .template Key<&R::range>("range")
            .template Key<&R::minimapicon>("minimapicon")
            .template Key<&R::minimapdeadicon>("minimapdeadicon");
    }
};
