/*
 * Lists the JSON keys of an item definition and the member each one fills.
 */
#include "config/PropDD.h"

const JsonSchema& PropDD::Schema() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const JsonSchema schema = JsonSchemaBuilder<PropDD>()
                                         .Key<&PropDD::id>("id", true)
                                         .Key<&PropDD::name>("name")
                                         .Key<&PropDD::desc>("desc")
                                         .Key<&PropDD::icon>("icon")
                                         .Key<&PropDD::type>("type")
                                         .Key<&PropDD::countslot>("countslot")
                                         .Key<&PropDD::burntime>("burntime")
                                         .Build();
    return schema;
}
