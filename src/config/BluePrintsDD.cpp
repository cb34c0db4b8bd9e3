/*
 * Maps the blueprint keys to members once and hands out the same schema each time; materials is
 * bound to an optional, which keeps an absent list apart from an empty one.
 */
#include "config/BluePrintsDD.h"

const JsonSchema& BluePrintsDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<BluePrintsDD>()
                                         .Key<&BluePrintsDD::id>("id", true)
                                         .Key<&BluePrintsDD::propId>("propId")
                                         .Key<&BluePrintsDD::levelLimit>("levelLimit")
                                         .Key<&BluePrintsDD::learnPoint>("learnPoint")
                                         .Key<&BluePrintsDD::materials>("materials")
                                         .Build();
    return schema;
}
