/*
 * Searches the members in a circle, starting after the previous match and wrapping round once.
 */
#include "config/JsonSchema.h"

int JsonSchema::Find(std::string_view key, int previous) const {
    const int count = static_cast<int>(members.size());
    for (int n = 0; n < count; ++n) {
        const int index = (previous + 1 + n) % count;
        if (members[index].key == key) return index;
    }
    return -1;
}
