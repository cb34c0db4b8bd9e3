#pragma once

#include <memory>

#include "net/proto/Data.pb.h"
#include "scene/StructureRecordVO.h"

// The record of a placed piece of furniture: its wire record and its structure row.
class FurnitureVO : public StructureRecordVO<proto::FurnitureProto> {
public:
    using StructureRecordVO::StructureRecordVO;

    // Forgets the record and the row.
    void Destroy() override { DropRecord(); }
};
