/*
 * Sets which JSON key fills which member of a bag row; the schema is a function-local static, so
 * it is built once and the returned reference stays valid.
 */
#include "config/BagDD.h"

const JsonSchema& BagDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<BagDD>()
                                         .Key<&BagDD::id>("id", true)
                                         .Key<&BagDD::type>("type")
                                         .Key<&BagDD::capacity>("capacity")
                                         .Key<&BagDD::opentime>("opentime")
                                         .Key<&BagDD::ticket>("ticket")
                                         .Key<&BagDD::ticketnumber>("ticketnumber")
                                         .Build();
    return schema;
}
