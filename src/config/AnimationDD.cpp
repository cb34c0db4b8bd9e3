/*
 * Binds the row's members to their JSON key names in a schema that is built on the first call and
 * shared by later ones.
 */
#include "config/AnimationDD.h"

const JsonSchema& AnimationDD::Schema() {
    // The strings are the keys as the file spells them, so intertialIdle has to stay as it is even
    // if the member is renamed.
    static const JsonSchema schema = JsonSchemaBuilder<AnimationDD>()
                                         .Key<&AnimationDD::id>("id", true)
                                         .Key<&AnimationDD::idle>("idle")
                                         .Key<&AnimationDD::move>("move")
                                         .Key<&AnimationDD::attack>("attack")
                                         .Key<&AnimationDD::intertialIdle>("intertialIdle")
                                         .Key<&AnimationDD::sneakMove>("sneakMove")
                                         .Key<&AnimationDD::sneakIdle>("sneakIdle")
                                         .Build();
    return schema;
}
