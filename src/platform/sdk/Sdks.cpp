/*
 * Holds one process-wide set of SDK bindings, made on first use, in which no slot is null.
 */
#include "platform/sdk/Sdks.h"

namespace platform {

namespace {

Sdks Completed(Sdks sdks) {
    if (!sdks.social) sdks.social = std::make_shared<OfflineSocialNetwork>();
    if (!sdks.push) sdks.push = std::make_shared<OfflinePushMessaging>();
    if (!sdks.playServices) sdks.playServices = std::make_shared<OfflinePlayServices>();
    if (!sdks.attribution) sdks.attribution = std::make_shared<OfflineAttribution>();
    if (!sdks.support) sdks.support = std::make_shared<OfflineCustomerSupport>();
    return sdks;
}

Sdks& Installed() {
    static Sdks sdks = Completed({});
    return sdks;
}

}  // namespace

const Sdks& Sdks::Current() {
    return Installed();
}

// Replaces the whole set: a slot left empty gets a fresh offline binding, not the one installed
// before.
void Sdks::Install(Sdks sdks) {
    Installed() = Completed(std::move(sdks));
}

}  // namespace platform
