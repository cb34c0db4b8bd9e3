#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "config/MaterialDD.h"

// The small texts that table fields hold: "id:count|id:count", "x|y|z", "w|h", "a|b|c|d", "id|id".
// Numbers are plain decimals with a full stop, read the same whatever the locale; blanks around a
// number are allowed, anything else in it makes the text malformed.
class ConfigTextFormat {
public:
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    // Splits at every `separator`; an empty text gives one empty piece.
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    // Entries separated by bars, each an id and a count separated by `pairSeparator`. A piece with
    // fewer than two parts or a part that is not a number logs `errorPrefix` followed by the piece
    // and is skipped.
    static std::vector<MaterialDD> ParseMaterials(std::string_view text, char pairSeparator,
                                                  std::string_view errorPrefix);

    // Exactly three floats separated by bars.
    static std::optional<glm::vec3> ParseVector3(std::string_view text);
    // Exactly `count` integers separated by bars.
    static std::optional<std::vector<int32_t>> ParseInts(std::string_view text, std::size_t count);
    // Any number of integers separated by bars.
    static std::optional<std::vector<int32_t>> ParseIntList(std::string_view text);
};
