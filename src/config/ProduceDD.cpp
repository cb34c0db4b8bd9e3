/*
 * Describes how a station row is read from JSON, nested recipes included. `materialMax` has no key
 * here because ProduceConfig::Initialize computes it from the recipes.
 */
#include "config/ProduceDD.h"

const JsonSchema& ProduceDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<ProduceDD>()
                                         .Key<&ProduceDD::id>("id", true)
                                         .Key<&ProduceDD::type>("type")
                                         .Key<&ProduceDD::fuel>("fuel")
                                         .Key<&ProduceDD::recipes>("recipes")
                                         .Build();
    return schema;
}
