#include "ui/meta/UIStart.h"

#include <memory>

#include "config/DataManager.h"
#include "engine/ui/Text.h"
#include "framework/Device.h"
#include "framework/assets/AssetData.h"
#include "framework/assets/AssetManager.h"
#include "framework/update/Download.h"

void UIStart::OnInit() {
    Download* download = AddComponent<Download>();
    if (!download) return;
    // The window may go before the update ends; the actions then find nothing to call.
    const std::weak_ptr<UIStart> self = std::static_pointer_cast<UIStart>(shared_from_this());
    download->OnDownLoadComplete = [self] {
        if (auto window = self.lock()) window->OnDownLoadComplete();
    };
    download->OnUpdateGameVersion = [self] {
        if (auto window = self.lock()) window->OnUpdateGameVersion();
    };
}

void UIStart::OnUpdateGameVersion() {
    if (auto* version = TryGetComponent<engine::ui::Text>("txt_version"))
        version->setText(Device::GetGameVersion());
}

void UIStart::OnDownLoadComplete() {
    const std::weak_ptr<UIStart> self = std::static_pointer_cast<UIStart>(shared_from_this());
    DataManager::Instance().InitConfigData([self] {
        if (auto window = self.lock()) window->OnInitComplete();
    });
}

void UIStart::OnInitComplete() {
    AssetManager::SetAssetData(AssetData::Instance().resourceConfDict);
}
