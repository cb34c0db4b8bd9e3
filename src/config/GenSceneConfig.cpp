/*
 * Ties the root's two lists, positions and randoms, to their JSON keys; neither is required, so
 * either may be absent.
 */
#include "config/GenSceneConfig.h"

const JsonSchema& GenSceneConfig::JsonGenScene::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<JsonGenScene>()
                                         .Key<&JsonGenScene::positions>("positions")
                                         .Key<&JsonGenScene::randoms>("randoms")
                                         .Build();
    return schema;
}
