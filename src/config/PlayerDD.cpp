/*
 * Ties JSON keys to the members of a player row that they fill, in one schema shared by all calls.
 */
#include "config/PlayerDD.h"

const JsonSchema& PlayerDD::Schema() {
    // The lambda runs several building steps inside the static's initializer, so they happen once
    // even when threads make the first call together.
    static const JsonSchema schema = [] {
        JsonSchemaBuilder<PlayerDD> builder;
        builder.Key<&PlayerDD::id>("id", true);
        // The base type's keys join the same builder, so one schema covers inherited and own
        // fields.
        CharacterDD::AddKeys(builder);
        builder.Key<&PlayerDD::model>("model")
            .Key<&PlayerDD::hair>("hair")
            .Key<&PlayerDD::head>("head")
            .Key<&PlayerDD::body>("body")
            .Key<&PlayerDD::leg>("leg")
            .Key<&PlayerDD::foot>("foot")
            .Key<&PlayerDD::hungerSpeed>("hungerSpeed")
            .Key<&PlayerDD::thirstSpeed>("thirstSpeed")
            .Key<&PlayerDD::hungerDamage>("hungerDamage")
            .Key<&PlayerDD::thirstDamage>("thirstDamage")
            .Key<&PlayerDD::bleedSpeed>("bleedSpeed")
            .Key<&PlayerDD::navMoveSpeed>("navMoveSpeed")
            .Key<&PlayerDD::sneakMoveSpeed>("sneakMoveSpeed")
            .Key<&PlayerDD::attackView>("attackView")
            .Key<&PlayerDD::operationView>("operationView")
            .Key<&PlayerDD::collectToolMinRange>("collectToolMinRange");
        return builder.Build();
    }();
    return schema;
}
