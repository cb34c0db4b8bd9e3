#include "sdk/SDKManager.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "framework/Debugger.h"
#include "framework/GameConst.h"
#include "framework/Util.h"

SDKManager& SDKManager::Instance() {
    static engine::Ref<SDKManager> instance;
    if (SDKManager* live = instance.get()) return *live;
    engine::GameObject& object = engine::GameObject::Create("SDKManager");
    engine::DontDestroyOnLoad(object);
    SDKManager& manager = object.AddComponent<SDKManager>();
    instance = engine::Ref<SDKManager>(&manager);
    return manager;
}

std::string SDKManager::getPlatform() const {
    return GameConst::payPlatform();
}

std::string SDKManager::getSocialPlatform() const {
    return GameConst::payPlatform();
}

void SDKManager::initFirebase() {
    Debugger::Log("Check Google service availablility in this Device!");
    // A build with the push SDK checks its dependencies here; this one never gets that far.
    if (GooglePlayServicesAvailable()) return;
    m_isFirebaseInited = true;
    Debugger::Log("Google service NOT available in this Device!");
}

void SDKManager::updateRoleLoginInfo(const std::string& account, int64_t token, const std::string& picture,
                                     const std::string& selfName) {
    const std::string socialPlatform = token == 0 ? std::string() : getSocialPlatform();
    nlohmann::ordered_json record;
    record["platform"] = socialPlatform;
    record["account"] = account;
    record["token"] = token;
    record["picture"] = picture;
    record["selfName"] = selfName;
    // dump() replaces invalid UTF-8 instead of throwing, so a bad name cannot lose the record.
    Util::SetString("loginInfo", record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SDKManager::loginoutSdk() {
    updateRoleLoginInfo("", 0, "", "");
}
