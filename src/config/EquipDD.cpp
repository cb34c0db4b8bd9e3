/*
 * Ties the JSON keys of an equipment row to the members they fill, in one schema built at the
 * first call.
 */
#include "config/EquipDD.h"

const JsonSchema& EquipDD::Schema() {
    // animationDD has no key here because EquipConfig fills it from the animation number once the
    // rows are parsed. A new member that comes from the file needs its own Key line, or it keeps
    // its default.
    static const JsonSchema schema = JsonSchemaBuilder<EquipDD>()
                                         .Key<&EquipDD::id>("id", true)
                                         .Key<&EquipDD::type>("type")
                                         .Key<&EquipDD::model>("model")
                                         .Key<&EquipDD::attack>("attack")
                                         .Key<&EquipDD::defense>("defense")
                                         .Key<&EquipDD::moveSpeed>("moveSpeed")
                                         .Key<&EquipDD::attackSpeed>("attackSpeed")
                                         .Key<&EquipDD::animName>("animName")
                                         .Key<&EquipDD::animation>("animation")
                                         .Key<&EquipDD::range>("range")
                                         .Key<&EquipDD::atkEffect>("atkEffect")
                                         .Key<&EquipDD::duration>("duration")
                                         .Build();
    return schema;
}
