/*
 * Hands out one shared support handle, built over the installed binding on the first fetch and
 * kept until a reset, after which the next fetch builds another over the binding current by then.
 * Operation requests go to the binding whether or not its SDK was initialised.
 */
#include "sdk/SupportService.h"

#include "engine/Application.h"
#include "framework/GameConst.h"
#include "platform/sdk/Sdks.h"

namespace {
std::shared_ptr<SupportService>& Holder() {
    static std::shared_ptr<SupportService> service;
    return service;
}
}  // namespace

std::shared_ptr<SupportService> SupportService::Fetch() {
    auto& service = Holder();
    if (!service) service = std::make_shared<SupportService>(platform::Sdks::Current().support);
    return service;
}

void SupportService::Reset() {
    // Drops only the holder's reference; a caller that still has the pointer goes on using the old
    // object.
    Holder().reset();
}

SupportService::SupportService(std::shared_ptr<platform::CustomerSupport> adapter)
    : m_Adapter(std::move(adapter)) {
    // On other platforms m_Initialised stays false.
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
    m_Adapter->Init({GameConst::CustomerSupportAppKey(), GameConst::CustomerSupportDomain(),
                     GameConst::CustomerSupportAppId()},
                    "1");
    m_Initialised = true;
}

void SupportService::ShowOperations(const std::string& userName, const std::string& playerUid) {
    m_Adapter->SetName(kGameName);
    m_Adapter->SetUserName(userName);
    platform::CustomerSupport::OperationRequest request;
    request.playerName = userName;
    request.playerUid = playerUid;
    request.serverId = GameConst::HttpServerUrl();
    request.showConversationFlag = "1";
    request.config["elva-custom-metadata"]["elva-tags"] = {GameConst::HttpServerUrl()};
    m_Adapter->ShowOperations(request);
}
