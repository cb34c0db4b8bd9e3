/*
 * Ties a scene's id and its list of placed items to their JSON keys; just the id is required.
 */
#include "config/GenScenePositionDD.h"

const JsonSchema& GenScenePositionDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<GenScenePositionDD>()
                                         .Key<&GenScenePositionDD::id>("id", true)
                                         .Key<&GenScenePositionDD::items>("items")
                                         .Build();
    return schema;
}
