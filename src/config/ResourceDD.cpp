/*
 * Gives the JSON layout of a scene resource by pairing key names with fields. The keys are strings
 * and the fields are member pointers, so renaming a field needs no change in the data, but
 * changing a string does.
 */
#include "config/ResourceDD.h"

const JsonSchema& ResourceDD::Schema() {
    // The calls chain on a temporary builder, and Build() yields the schema before that temporary
    // ends with the statement.
    static const JsonSchema schema = JsonSchemaBuilder<ResourceDD>()
                                         .Key<&ResourceDD::id>("id", true)
                                         .Key<&ResourceDD::type>("type")
                                         .Key<&ResourceDD::name>("name")
                                         .Key<&ResourceDD::model>("model")
                                         .Key<&ResourceDD::volume>("volume")
                                         .Key<&ResourceDD::needPropId>("needPropId")
                                         .Key<&ResourceDD::step>("step")
                                         .Key<&ResourceDD::expPerStep>("expPerStep")
                                         .Key<&ResourceDD::materials>("materials")
                                         .Key<&ResourceDD::minimapicon>("minimapicon")
                                         .Key<&ResourceDD::minimapspecial>("minimapspecial")
                                         .Key<&ResourceDD::circle>("circle")
                                         .Key<&ResourceDD::bagid>("bagid")
                                         .Build();
    return schema;
}
