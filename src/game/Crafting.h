#pragma once

#include <optional>
#include <vector>

#include "config/MaterialDD.h"

// Crafting and the materials of structures: what the player's own bags hold of a list of materials, taking
// them out, and giving a furniture's materials back. Held counts are the pockets' and the backpack's; worn
// items never count.
class Crafting {
public:
    Crafting() = delete;

    static const std::vector<MaterialDD>& MaterialsOf(
        const std::optional<std::vector<MaterialDD>>& materials);
    // The id of the first material held in too small a count; -1 when all are held.
    static int FirstShort(const std::vector<MaterialDD>& materials);
    static bool HoldsAll(const std::vector<MaterialDD>& materials) { return FirstShort(materials) == -1; }
    // Each material from the pockets, then what is missing from the backpack.
    static void Consume(const std::vector<MaterialDD>& materials);

    // Takes the blueprint's materials, places the product and sends the request. Never spends materials
    // without placing the product.
    static bool Craft(int id);

    // Structures by id.
    static int GetFailBuildMaterialID(int id);
    static bool CanBuild(int id);
    static bool CanBuildUpgrade(int id);
    static void Build(int id);
    static void BuildUpgrade(int id);
    // Put-away is allowed only when every material of the furniture finds room: nothing is dropped on the way
    // back.
    static bool CanBuildPutaway(int id);
    static void BuildPutaway(int id);
};
