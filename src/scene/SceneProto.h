#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "net/proto/Data.pb.h"

// One scene's received content, as the entry reply brought it; never sent or received as such.
struct SceneProto {
    // The field (map) id.
    int id = 0;
    std::vector<std::shared_ptr<proto::ResourceProto>> resources;
    std::vector<std::shared_ptr<proto::BuildingProto>> buildings;
    std::vector<std::shared_ptr<proto::FurnitureProto>> furnitures;
    // Absent in a friend's home.
    std::optional<std::vector<std::shared_ptr<proto::MonsterProto>>> monsters;
    std::vector<std::shared_ptr<proto::CorpseProto>> corpses;
    std::vector<std::shared_ptr<proto::GearProto>> gears;
};
