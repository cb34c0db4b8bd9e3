/*
 * Ties a bunker series to its JSON keys; id is marked required, while lefttime and the nested list
 * of floors are optional.
 */
#include "config/FortressDD.h"

const JsonSchema& FortressDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<FortressDD>()
                                         .Key<&FortressDD::id>("id", true)
                                         .Key<&FortressDD::lefttime>("lefttime")
                                         .Key<&FortressDD::fortressscene>("fortressscene")
                                         .Build();
    return schema;
}
