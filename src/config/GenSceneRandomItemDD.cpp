/*
 * Ties a random pick to its JSON keys; id is required, and items is stored as one unsplit text.
 */
#include "config/GenSceneRandomItemDD.h"

const JsonSchema& GenSceneRandomItemDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<GenSceneRandomItemDD>()
                                         .Key<&GenSceneRandomItemDD::id>("id", true)
                                         .Key<&GenSceneRandomItemDD::items>("items")
                                         .Build();
    return schema;
}
