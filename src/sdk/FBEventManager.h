#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/Arg.h"
#include "framework/BaseInstance.h"

// Reports the game's analytics events as the social network's standard app events.
class FBEventManager : public BaseInstance<FBEventManager> {
public:
    // Starts the social SDK first when it has not initialised. A name outside the table reports nothing.
    void SendFBEvent(const std::string& eventName, std::optional<float> valueToSum = std::nullopt,
                     const std::map<std::string, Arg>& parameters = {});
    // The standard name of a game event, or nothing.
    static const char* StandardName(const std::string& eventName);
};
