#pragma once

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/AttributionCallbacks.h"
#include "support/NextFrame.h"

namespace testing_support {

// A recording attribution SDK that sends the scripted conversion data, on the next frame, to the receiver
// component on the object it was told to deliver to.
class FakeAttribution : public platform::OfflineAttribution {
public:
    std::optional<std::string> conversionData;

    void GetConversionData(const std::string& receiver) override {
        OfflineAttribution::GetConversionData(receiver);
        if (conversionData) Deliver(receiver, *conversionData);
    }
    void Deliver(const std::string& receiver, const std::string& data) {
        frame_.Post([receiver, data] {
            engine::GameObject* object = engine::GameObject::Find(receiver);
            if (auto* callbacks = object ? object->GetComponent<platform::AttributionCallbacks>() : nullptr)
                callbacks->OnConversionDataReceived(data);
        });
    }

private:
    NextFrame frame_;
};

}  // namespace testing_support
