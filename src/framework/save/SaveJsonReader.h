#pragma once

#include <memory>
#include <string_view>

#include "framework/save/SaveResult.h"
#include "framework/save/SaveValue.h"

// Reads JSON text straight into the value tree, without a JSON tree in between; one reader serves many texts.
// Text that is not JSON, or nests deeper than ListJsonUtil::kMaxDepth, is an error.
class SaveJsonReader {
public:
    SaveJsonReader();
    ~SaveJsonReader();
    SaveJsonReader(const SaveJsonReader&) = delete;
    SaveJsonReader& operator=(const SaveJsonReader&) = delete;

    SaveResult<SaveValue> Read(std::string_view text);

private:
    class Builder;
    std::unique_ptr<Builder> builder_;
};
