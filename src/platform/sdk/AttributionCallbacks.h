#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace platform {

// The attribution SDK's receiver on a scene object: the SDK hands its conversion data to the component on the
// object it was told to deliver to, and the component passes it to every listener.
class AttributionCallbacks : public engine::Component {
public:
    using Listener = std::function<void(const std::string& conversionData)>;

    void AddConversionDataListener(Listener listener) { m_Listeners.push_back(std::move(listener)); }
    void OnConversionDataReceived(const std::string& conversionData) const {
        for (const Listener& listener : m_Listeners) listener(conversionData);
    }

private:
    std::vector<Listener> m_Listeners;
};

}  // namespace platform
