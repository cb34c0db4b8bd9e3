/*
 * Ties each field of a feed row to its JSON key; just id is marked required, the other fields
 * having defaults in the struct.
 */
#include "config/FeedDD.h"

const JsonSchema& FeedDD::Schema() {
    static const JsonSchema schema = JsonSchemaBuilder<FeedDD>()
                                         .Key<&FeedDD::id>("id", true)
                                         .Key<&FeedDD::hunger>("hunger")
                                         .Key<&FeedDD::thirsty>("thirsty")
                                         .Key<&FeedDD::health>("health")
                                         .Key<&FeedDD::type>("type")
                                         .Build();
    return schema;
}
