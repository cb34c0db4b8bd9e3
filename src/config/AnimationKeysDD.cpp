/*
 * Describes the row to the JSON reader through one schema, built on first use and kept for the
 * whole run.
 */
#include "config/AnimationKeysDD.h"

const JsonSchema& AnimationKeysDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<AnimationKeysDD>()
                                         .Key<&AnimationKeysDD::name>("name", true)
                                         .Key<&AnimationKeysDD::keys>("keys")
                                         .Build();
    return schema;
}
