/*
 * Maps the JSON keys of a level row to its fields through a schema built once, on first use, and
 * returned by reference.
 */
#include "config/PlayerExpDD.h"

const JsonSchema& PlayerExpDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<PlayerExpDD>()
                                         .Key<&PlayerExpDD::level>("level", true)
                                         .Key<&PlayerExpDD::exp>("exp")
                                         .Key<&PlayerExpDD::skillpoint>("skillpoint")
                                         .Build();
    return schema;
}
