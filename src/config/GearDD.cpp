/*
 * Ties a gear row to its JSON keys and unpacks the items its lock asks for. Just id is marked
 * required.
 */
#include "config/GearDD.h"

#include "config/ConfigTextFormat.h"

const JsonSchema& GearDD::Schema() {
    // The keys are matched by their text, so "volumn" and "backwardOpoenable" must stay as the
    // table spells them, whatever the fields are called.
    static const JsonSchema schema = JsonSchemaBuilder<GearDD>()
                                         .Key<&GearDD::id>("id", true)
                                         .Key<&GearDD::gearType>("gearType")
                                         .Key<&GearDD::requireditem>("requireditem")
                                         .Key<&GearDD::connectedRoomId>("connectedRoomId")
                                         .Key<&GearDD::state>("state")
                                         .Key<&GearDD::volumn>("volumn")
                                         .Key<&GearDD::model>("model")
                                         .Key<&GearDD::name>("name")
                                         .Key<&GearDD::isalwaysopen>("isalwaysopen")
                                         .Key<&GearDD::forwardOpenable>("forwardOpenable")
                                         .Key<&GearDD::backwardOpoenable>("backwardOpoenable")
                                         .Key<&GearDD::titlename>("titlename")
                                         .Key<&GearDD::passname>("passname")
                                         .Key<&GearDD::failname>("failname")
                                         .Key<&GearDD::cangofloor>("cangofloor")
                                         .Build();
    return schema;
}

// Parses anew on each call and returns a fresh list. The comma separates an id from its count:
// "12,3|15,1" asks for 3 of item 12 and 1 of item 15. The last argument begins the error lines,
// naming the gear at fault.
std::vector<MaterialDD> GearDD::GetRequiredItems() const {
    if (requireditem.empty()) return {};
    return ConfigTextFormat::ParseMaterials(
        requireditem, ',', "gear.conf: gear " + std::to_string(id) + " requireditem error : ");
}
