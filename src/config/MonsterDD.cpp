/*
 * Pairs the JSON keys of a monster row with its fields, in one schema built on the first call.
 */
#include "config/MonsterDD.h"

const JsonSchema& MonsterDD::Schema() {
    static const JsonSchema schema = [] {
        // Named, so that CharacterDD can add the inherited keys to the same builder.
        JsonSchemaBuilder<MonsterDD> builder;
        builder.Key<&MonsterDD::id>("id", true);
        CharacterDD::AddKeys(builder);
        builder.Key<&MonsterDD::exp>("exp")
            .Key<&MonsterDD::model>("model")
            .Key<&MonsterDD::animKeysName>("animKeysName")
            .Key<&MonsterDD::aiType>("aiType");
        return builder.Build();
    }();
    return schema;
}
