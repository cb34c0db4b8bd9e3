#pragma once

#include <memory>

#include "net/proto/Data.pb.h"
#include "scene/StructureRecordVO.h"

// The record of a placed building piece (floor, wall, door, window): its wire record and structure row.
class BuildingVO : public StructureRecordVO<proto::BuildingProto> {
public:
    using StructureRecordVO::StructureRecordVO;
};
