#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class HttpRequest;

// The transport under the game-server connection: frames sent within 0.05 seconds of game time travel
// together in one form post ("guid", "token", "clientTime", "data" = Base64 of the frames in send order).
// Any number of posts may be in flight; their replies are handled in the order they complete.
class HttpServer : public engine::Component {
public:
    static constexpr float kBatchSeconds = 0.05f;

    // Queues one frame for the next post; the first frame of a batch starts the wait.
    void Request(std::vector<uint8_t> data);

    int64_t guid = 0;
    std::string token;
    int32_t clientTime = 0;

protected:
    virtual std::string url() const = 0;
    virtual void OnComplete(const std::string& text) = 0;
    virtual void OnError() = 0;

    engine::Routine CheckRequest();

    std::vector<std::vector<uint8_t>> mQueue;
    bool mIsPrepare = false;
    size_t m_TotalLength = 0;

private:
    static constexpr int kRequestPoolSize = 10;
    static constexpr uint32_t kRequestPoolLevel = 2;
    static engine::Routine RunRequest(std::shared_ptr<HttpRequest> request);
};
