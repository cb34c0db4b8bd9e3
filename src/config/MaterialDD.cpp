/*
 * Builds the two-key schema once, on the first call; only `id` is required, giving mask 1.
 */
#include "config/MaterialDD.h"

const JsonSchema& MaterialDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<MaterialDD>()
                                         .Key<&MaterialDD::id>("id", true)
                                         .Key<&MaterialDD::count>("count")
                                         .Build();
    return schema;
}
