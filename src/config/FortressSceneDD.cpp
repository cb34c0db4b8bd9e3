/*
 * Ties one floor of a bunker series to its JSON keys; fieldId is marked required, and the flags
 * and floor number default to 0 when absent.
 */
#include "config/FortressSceneDD.h"

const JsonSchema& FortressSceneDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<FortressSceneDD>()
                                         .Key<&FortressSceneDD::fieldId>("fieldId", true)
                                         .Key<&FortressSceneDD::isOpen>("isOpen")
                                         .Key<&FortressSceneDD::isEntrance>("isEntrance")
                                         .Key<&FortressSceneDD::floor>("floor")
                                         .Build();
    return schema;
}
