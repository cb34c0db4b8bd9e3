/*
 * Connects the JSON keys of a store pack with its fields, in a table made on the first call and
 * reused by later ones. `propList` has no key, because RechargeConfig::Initialize derives it from
 * the `propid` text after the row is read.
 */
#include "config/RechargeDD.h"

const JsonSchema& RechargeDD::Schema() {
    // RechargeConfig stores rows under `guid`, the one key flagged true here. It treats `id` as
    // possibly shared: a search by product id returns a list.
    static const JsonSchema schema = JsonSchemaBuilder<RechargeDD>()
                                         .Key<&RechargeDD::guid>("guid", true)
                                         .Key<&RechargeDD::id>("id")
                                         .Key<&RechargeDD::propid>("propid")
                                         .Key<&RechargeDD::order>("order")
                                         .Key<&RechargeDD::platform>("platform")
                                         .Key<&RechargeDD::name>("name")
                                         .Key<&RechargeDD::description>("description")
                                         .Key<&RechargeDD::diamond>("diamond")
                                         .Key<&RechargeDD::cointype>("cointype")
                                         .Key<&RechargeDD::price>("price")
                                         .Key<&RechargeDD::type>("type")
                                         .Key<&RechargeDD::daynum>("daynum")
                                         .Key<&RechargeDD::rewards>("rewards")
                                         .Key<&RechargeDD::multiple>("multiple")
                                         .Key<&RechargeDD::consumable>("consumable")
                                         .Key<&RechargeDD::icon>("icon")
                                         .Build();
    return schema;
}
