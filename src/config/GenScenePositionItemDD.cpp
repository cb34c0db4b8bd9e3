/*
 * Ties one placed item to its JSON keys. None is required, so an empty object is a valid item with
 * zeros and empty texts; position, angle and offset are stored as plain text, not parsed here.
 */
#include "config/GenScenePositionItemDD.h"

const JsonSchema& GenScenePositionItemDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<GenScenePositionItemDD>()
                                         .Key<&GenScenePositionItemDD::index>("index")
                                         .Key<&GenScenePositionItemDD::propId>("propId")
                                         .Key<&GenScenePositionItemDD::position>("position")
                                         .Key<&GenScenePositionItemDD::angle>("angle")
                                         .Key<&GenScenePositionItemDD::offset>("offset")
                                         .Key<&GenScenePositionItemDD::lootid>("lootid")
                                         .Build();
    return schema;
}
