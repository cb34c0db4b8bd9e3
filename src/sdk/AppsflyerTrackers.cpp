/*
 * Uses a stored preference flag per event name to let each attribution event through a single
 * time.
 */
#include "sdk/AppsflyerTrackers.h"

#include "framework/Util.h"
#include "platform/sdk/Sdks.h"

// For "purchase" the flag is "appsflyerTrack_purchase"; it is set before the event goes out, so a
// repeat call stops at HasKey.
void AppsflyerTrackers::TrackOnce(const std::string& eventName) {
    const std::string key = kKeyPrefix + eventName;
    if (Util::HasKey(key)) return;
    Util::SetInt(key, 1);
    platform::Sdks::Current().attribution->TrackRichEvent(eventName, {});
}
