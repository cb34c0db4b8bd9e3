/*
 * Translates the game's event names into the social network's standard ones through a fixed table
 * and logs those that match. SendFBEvent makes sure the social SDK has been asked to start, looks
 * the name up, turns the parameters into text and hands everything to the binding.
 */
#include "sdk/FBEventManager.h"

#include <array>
#include <utility>

#include "platform/sdk/Sdks.h"
#include "sdk/SDKManager.h"

namespace {

constexpr std::array<std::pair<const char*, const char*>, 8> kEvents = {{
    {"CompletedRegistration", "fb_mobile_complete_registration"},
    {"CompletedTutorial", "fb_mobile_tutorial_completion"},
    {"InitiatedCheckout", "fb_mobile_initiated_checkout"},
    {"PurchaseCancelled", "fb_mobile_purchase_cancelled"},
    {"AchievedLevel", "fb_mobile_level_achieved"},
    {"SpentCredits", "fb_mobile_spent_credits"},
    {"UnlockAchievement", "fb_mobile_achievement_unlocked"},
    {"Purchase", "fb_mobile_purchase"},
}};

}  // namespace

// A linear, case-sensitive search: "Purchase" gives "fb_mobile_purchase", while "purchase" gives
// null. The result points at a literal, so callers need not free or copy it.
const char* FBEventManager::StandardName(const std::string& eventName) {
    for (const auto& [game, standard] : kEvents)
        if (eventName == game) return standard;
    return nullptr;
}

void FBEventManager::SendFBEvent(const std::string& eventName, std::optional<float> valueToSum,
                                 const std::map<std::string, Arg>& parameters) {
    SDKManager& manager = SDKManager::Instance();
    // Comes before the name checks, so even a name that reports nothing starts the SDK.
    if (!manager.getIsInit()) manager.initSDK(PlatformType::PT_FB, nullptr);
    if (eventName.empty()) return;
    const char* standard = StandardName(eventName);
    if (!standard) return;
    platform::SocialNetwork::Parameters values;
    for (const auto& [key, value] : parameters) values[key] = value.ToString();
    platform::Sdks::Current().social->LogAppEvent(standard, valueToSum, values);
}
