/*
 * Ties the JSON keys of a text row to its fields, in a schema built on the first call.
 */
#include "config/TextDD.h"

const JsonSchema& TextDD::Schema() {
    static const JsonSchema schema =
        JsonSchemaBuilder<TextDD>().Key<&TextDD::ID>("ID", true).Key<&TextDD::VALUE_EN>("VALUE_EN").Build();
    return schema;
}
