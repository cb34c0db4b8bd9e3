#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/BroadcastEvent.h"
#include "framework/Device.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/assets/AssetManagerTestBase.h"
#include "framework/update/Download.h"
#include "framework/update/GameFlag.h"
#include "startup/FirstScene.h"
#include "support/SourceDir.h"
#include "support/assets/UpdateSite.h"
#include "ui/framework/UIConfirmTip.h"
#include "ui/framework/UIManager.h"

// The start-up update against a loopback host. The app ships content version 1.0 in its streaming assets;
// host base 0 and 1 serve the files and lists the tests publish.
class DownloadTestBase : public AssetManagerTestBase {
protected:
    void SetUp() override {
        AssetManagerTestBase::SetUp();
        Forget();
        site.CopyLayouts(testing_support::SourceDir() / "content" / "resources");
        site.WriteBuiltinFlags(R"({"flagList":[{"name":"builtin","enable":true}]})");
        engine::Application::SetBuiltinResourcesPath(site.resources());
        FirstScene::BuildStage();
        UIManager::Instance().Init();
        BroadcastEvent::Register("event_loading_process", &DownloadTestBase::OnProgress);
        progress().clear();
        AppContent(app);
        ASSERT_TRUE(app.PackInto(builtin.path()).ok);
    }
    void TearDown() override {
        Forget();
        AssetManagerTestBase::TearDown();
    }
    static void Forget() {
        SingletonRegistry::ResetAll();
        BroadcastEvent::Clear();
        GameFlag::Reset();
        Device::Reset();
        GameConst::Reload();
    }

    static std::vector<float>& progress() {
        static std::vector<float> values;
        return values;
    }
    static void OnProgress(const Args& args) { progress().push_back(args[0].GetFloat()); }

    // Version 1.0: two windows and one table.
    static void AppContent(assettest::PackedContent& content) {
        content.Add("ui/window/main.prefab", R"({"name":"Main"})")
            .Add("ui/window/bag.prefab", R"({"name":"Bag"})")
            .Add("conf/prop.json", R"({"prop":[{"id":1}]})");
    }
    // Version 1.1: the main window and the table changed, a shop window is new, the bag is the same.
    static void HostContent(assettest::PackedContent& content, const std::string& mainName = "Main2") {
        content.Add("ui/window/main.prefab", R"({"name":")" + mainName + R"("})")
            .Add("ui/window/bag.prefab", R"({"name":"Bag"})")
            .Add("ui/window/shop.prefab", R"({"name":"Shop"})")
            .Add("conf/prop.json", R"({"prop":[{"id":2}]})");
    }

    // A start as the start window makes it: a kept object with the component, counting completions.
    Download& StartUpdate() {
        engine::GameObject& object = engine::GameObject::Create("UIStart");
        Download& download = object.AddComponent<Download>();
        download.OnDownLoadComplete = [this] { ++completions; };
        return download;
    }
    // The next start of the app: the engine, the asset manager and the statics begin again on the same
    // persistent folder.
    void Restart() {
        engine::Runtime::Reset();
        engine::Application::SetPersistentDataPath(tempPath());
        engine::Application::SetStreamingAssetsPath(builtin.path());
        engine::Application::SetBuiltinResourcesPath(site.resources());
        AssetManager::Reset();
        engine::WebRequest::Reset();
        Forget();
        FirstScene::BuildStage();
        UIManager::Instance().Init();
        BroadcastEvent::Register("event_loading_process", &DownloadTestBase::OnProgress);
        progress().clear();
        completions = 0;
    }
    bool RunUntilComplete() {
        return HostUntil([this] { return completions > 0; });
    }

    // Every file under the persistent folder's data/ with its bytes, and the stored update list.
    std::map<std::string, std::string> Installed() const {
        std::map<std::string, std::string> files;
        const auto root = tempPath() / "data";
        std::error_code ec;
        if (!std::filesystem::exists(root, ec)) return files;
        for (const auto& item : std::filesystem::recursive_directory_iterator(root))
            if (item.is_regular_file())
                files[std::filesystem::relative(item.path(), tempPath()).generic_string()] =
                    testing_support::TempFolder::Read(item.path());
        return files;
    }
    std::string InstalledFile(const std::string& path) const {
        return testing_support::TempFolder::Read(tempPath() / EncryptionUtil::GetEncryptFilePath(path));
    }
    bool IsInstalled(const std::string& path) const {
        return std::filesystem::exists(tempPath() / EncryptionUtil::GetEncryptFilePath(path));
    }
    std::shared_ptr<UIConfirmTip> Dialog() const { return UIManager::Instance().GetWindow<UIConfirmTip>(); }

    assettest::UpdateSite site;
    assettest::PackedContent app;
    int completions = 0;
};
