/*
 * Runs the whole client inside a test against loopback peers, one engine frame at a time. SetUp
 * clears what an earlier run left and takes the live peers' addresses, which Start later writes to
 * disk for the client to read. So replacement addresses have to be set before Start, and a test
 * that needs downloads publishes the sample before the client asks for it. After Start, frames
 * drive the client, and the window helpers look at its state or tap the screen.
 */
#include "support/ClientRunTest.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/BroadcastEvent.h"
#include "framework/Device.h"
#include "framework/GameConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/EncryptionUtil.h"
#include "framework/pool/PoolManager.h"
#include "framework/update/GameFlag.h"
#include "platform/http/HttpClient.h"
#include "startup/FirstScene.h"
#include "support/FirstScene.h"
#include "support/Frames.h"
#include "support/SourceDir.h"
#include "support/assets/PackedContent.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIUtil.h"
#include "ui/meta/UIStart.h"

namespace testing_support {

namespace {

constexpr const char* kFlags = R"({"flagList": []})";

// Every file of the repository's sample content, as packer sources.
void AddSampleContent(assettest::PackedContent& content) {
    const std::filesystem::path root = SourceDir() / "content";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // The generic form has forward slashes on every platform, which the prefix test below
        // relies on.
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        // Searching backwards from position 0 matches a prefix only: "resources/a.txt" is skipped,
        // while "conf/resources/a.txt" would be packed.
        if (relative.rfind("resources/", 0) == 0) continue;  // the built-in files are not packed
        content.Add(relative, TempFolder::Read(entry.path()));
    }
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << file;
}

}  // namespace

// Runs both before and after a test, so a run starts clean even when the test before it used
// another fixture.
void ForgetClient() {
    // Replies still on their way would land in the next test.
    platform::HttpClient::Shared().CancelAll();
    SingletonRegistry::ResetAll();
    BroadcastEvent::Clear();
    Ticker::Clear();
    Timer::ResetDelayTimer();
    AssetManager::Reset();
    PoolManager::Reset();
    EncryptionUtil::ResetKeys();
    GameFlag::Reset();
    Device::Reset();
    UIUtil::Reset();
    GameConst::Reload();
}

void ClientRunTest::SetUp() {
    EngineTest::SetUp();
    ForgetClient();
    engine::Screen::SetResolution(1280, 720);
    // Only defaults: Start reads these two members and not the peers, so a test may replace them
    // in between.
    serverUrl_ = server.url();
    assetBase_ = site.Base(0);
}

void ClientRunTest::TearDown() {
    // The end of a run: every object's OnDestroy, as the executable ends.
    engine::Scenes::Reset();
    // Has to follow the scene reset, so that OnDestroy code still finds the singletons, assets and
    // pools of its run.
    ForgetClient();
    EngineTest::TearDown();
}

void ClientRunTest::PublishSample() {
    // The same game info goes into the built-in version file in Start, so host and app agree on
    // it.
    site.PublishVersion(0, assettest::UpdateSite::GameInfo("1.0.0", 1));
    site.PublishFlags(0, kFlags);
    assettest::PackedContent sample;
    AddSampleContent(sample);
    const auto packed = site.PublishContent(0, sample, 1, 1);
    ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
}

// Everything the client reads at start-up is put on disk and its paths are set before the scene
// loads; the load comes last for that reason.
void ClientRunTest::Start(Shipped shipped) {
    // The data folder's settings file, as a player's machine holds it.
    const nlohmann::json settings = {{"HttpServerUrl", serverUrl_}, {"ResouceUrl", assetBase_}};
    WriteFile(engine::Application::persistentDataPath() / GameConst::kSettingsFile, settings.dump());

    // The built-in resources: the app's own files, with a version file naming the asset host.
    std::filesystem::copy(
        SourceDir() / "content" / "resources", site.resources(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The asset base stands here as well as in the settings file, so a replaced host takes effect
    // in both. The count of 1 goes with the single entry numbered 0.
    const nlohmann::json version = {{"applicationVersion", site.appVersion()},
                                    {"ResouceUrlCount", 1},
                                    {"ResouceUrl_0", assetBase_},
                                    {site.GameInfoKey(), assettest::UpdateSite::GameInfo("1.0.0", 1)}};
    // Written after the copy, so it replaces a version file that came with the sample's built-in
    // resources.
    WriteFile(site.resources() / "version.txt", version.dump());
    engine::Application::SetBuiltinResourcesPath(site.resources());

    assettest::PackedContent app;
    if (shipped == Shipped::Sample)
        AddSampleContent(app);
    else
        app.Add("conf/text.json", ReadSourceFile("content/conf/text.json"));
    const auto packed = app.PackInto(app_.path());
    ASSERT_TRUE(packed.ok) << (packed.errors.empty() ? "" : packed.errors.front());
    engine::Application::SetStreamingAssetsPath(app_.path());

    FirstScene::Register();
    ASSERT_TRUE(engine::Scenes::Load(FirstScene::kName));
}

// Starting a server yields a free port, and stopping it leaves that port without a listener. The
// URL is copied first and outlives the server.
std::string ClientRunTest::ClosedUrl() {
    FakeGameServer gone;
    const std::string url = gone.url();
    gone.Stop();
    return url;
}

void ClientRunTest::Frame() {
    // The step is fixed, so Frames(30) passes 30 × 1/30 = 1 second to the engine however fast it
    // really runs.
    engine::Runtime::Step(kFrame);
}

void ClientRunTest::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool ClientRunTest::Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return StepUntil(done, limit, [] { Frame(); });
}

// Null means either no window yet or one that is not ready; callers need not tell them apart.
std::shared_ptr<UIStart> ClientRunTest::StartWindow() const {
    auto window = UIManager::Instance().GetWindow<UIStart>();
    return window && window->ready() ? window : nullptr;
}

bool ClientRunTest::Pressable(const engine::ui::Button* button) {
    // A button under an inactive parent fails here too, since the whole hierarchy is asked.
    return button && button->gameObject().activeInHierarchy() && button->interactable();
}

bool ClientRunTest::ButtonsOffered() {
    return Until([this] {
        // Looked up again on each check, as the window may appear only after some frames. Both
        // buttons must be pressable in the same check.
        const auto window = StartWindow();
        return window && Pressable(window->laterButton()) && Pressable(window->fbButton());
    });
}

// Does not check that the button is pressable, so wait with ButtonsOffered first. The tap is aimed
// at a screen point found through the UI camera, not at the button's handler.
void ClientRunTest::Press(const engine::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&button->gameObject().transform());
    ASSERT_NE(rect, nullptr);
    engine::GameObject* cameraObject = engine::GameObject::Find("UICamera");
    ASSERT_NE(cameraObject, nullptr);
    Tap(ScreenCentre(*rect, cameraObject->GetComponent<engine::Camera>()));
}

}  // namespace testing_support
