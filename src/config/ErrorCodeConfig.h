#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "framework/BaseInstance.h"

// Stand-in until the tables land: reply codes and their texts, filled directly.
class ErrorCodeConfig : public BaseInstance<ErrorCodeConfig> {
public:
    // The text for the code, or empty when the code has none.
    std::string GetTip(int32_t code) const
    {
        const auto found = m_Dict.find(code);
        return found == m_Dict.end() ? std::string() : found->second;
    }

    std::unordered_map<int32_t, std::string> m_Dict;
};
