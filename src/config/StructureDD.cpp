/*
 * Defines which JSON key fills which field of a structure row, in a schema built on first use.
 * StructureConfig depends on two of them beyond `id`: `type` decides which further lookup a row
 * joins, and the first entry of `materials` names the item that places furniture.
 */
#include "config/StructureDD.h"

const JsonSchema& StructureDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<StructureDD>()
                                         .Key<&StructureDD::id>("id", true)
                                         .Key<&StructureDD::nextId>("nextId")
                                         .Key<&StructureDD::level>("level")
                                         .Key<&StructureDD::dependentId>("dependentId")
                                         .Key<&StructureDD::type>("type")
                                         .Key<&StructureDD::name>("name")
                                         .Key<&StructureDD::model>("model")
                                         .Key<&StructureDD::icon>("icon")
                                         .Key<&StructureDD::volume>("volume")
                                         .Key<&StructureDD::materials>("materials")
                                         .Key<&StructureDD::max>("max")
                                         .Key<&StructureDD::placeGround>("placeGround")
                                         .Key<&StructureDD::minimapicon>("minimapicon")
                                         .Key<&StructureDD::minimapspecial>("minimapspecial")
                                         .Build();
    // The static outlives the call, so a reference is enough and no copy is made.
    return schema;
}
