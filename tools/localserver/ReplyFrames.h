#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/MessageUtil.h"

namespace localserver {

// The reply frames of one post, back to back; each added record becomes one frame.
class ReplyFrames {
public:
    template <class T>
    void Add(const T& record) {
        AddFrame(MessageUtil::ToID<T>(), record.SerializeAsString());
    }
    void AddFrame(uint32_t msgId, std::string payload);
    void AddRaw(std::vector<uint8_t> bytes);  // bytes appended to the batch as they are
    const std::vector<uint8_t>& batch() const { return batch_; }

private:
    std::vector<uint8_t> batch_;
};

}  // namespace localserver
