#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/BaseData.h"

// Server reply codes and the text keys shown for them (errorcode.conf).
class ErrorCodeConfig : public BaseData<ErrorCodeConfig> {
public:
    struct ErrorcodeDD {
        int32_t code = 0;
        std::string text;  // a key of text.conf
        static const JsonSchema& Schema();
    };

    struct JsonData {
        std::vector<std::shared_ptr<ErrorcodeDD>> errorcodes;
        static const JsonSchema& Schema();
    };

    ErrorCodeConfig() : BaseData("errorcode.conf") {}

    void Initialize(const std::string& jsonData) override;
    // The text for the code ("unknow" when its key has no text), or empty when the code has no row
    // or the row no key.
    std::string GetTip(int32_t code) const;

private:
    std::unordered_map<int32_t, std::shared_ptr<const ErrorcodeDD>> m_Dict;
};
