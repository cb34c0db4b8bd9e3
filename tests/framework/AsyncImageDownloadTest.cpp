/*
 * Drives SetAsyncImage end to end against a loopback host that serves files from a temporary
 * folder. Each test hands a URL and a control to the downloader, steps frames until a sprite, an
 * error entry or a cache file appears, then checks what was shown, stored and logged. The host
 * counts requests per file name, which tells a cached picture from a downloaded one. The body
 * limit is shared between tests, so the fixture restores it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/WebRequest.h"
#include "engine/ui/Image.h"
#include "framework/AsyncImageDownload.h"
#include "framework/assets/AssetManagerTestBase.h"
#include "framework/assets/HttpRemoteTransport.h"
#include "support/assets/AssetHost.h"
#include "support/assets/JpegFile.h"

namespace {

// Pictures served by a loopback host.
class AsyncImageDownloadTest : public AssetManagerTestBase {
protected:
    void SetUp() override {
        AssetManagerTestBase::SetUp();
        HttpRemoteTransport::InstallIfNone();
        std::string error;
        // The 32 bytes are 4 x 2 pixels at four bytes each. value() throws if encoding fails, so a
        // broken fixture stops here.
        png = engine::PngCodec::Encode({4, 2, std::vector<std::uint8_t>(32, 100)}, error).value();
        pictures.Write("head.png", png);
        // Its width of 6 differs from the PNG's 4, so the width check shows which picture was
        // decoded.
        pictures.Write("head.jpg", assettest::JpegFile(6, 3, 0, 0, 255));
        pictures.Write("page.html", "<html></html>");
        pictures.Write("big.png", std::string(4096, 'x'));
        host = std::make_unique<assettest::AssetHost>(pictures.path(), "pic");
    }
    void TearDown() override {
        host.reset();
        // The limit is static and would otherwise stay at a test's lowered value for the tests
        // that follow.
        AsyncImageDownload::setMaxBodyBytes(AsyncImageDownload::kDefaultMaxBodyBytes);
        AssetManagerTestBase::TearDown();
    }
    engine::ui::Image& Control() {
        return engine::GameObject::Create("head").AddComponent<engine::ui::Image>();
    }
    std::string Url(const std::string& name) const { return host->baseUrl() + name; }
    bool Shows(engine::ui::Image& image) {
        return HostUntil([&] { return image.sprite() != nullptr; });
    }

    // Declared before host, so the folder is destroyed after the host that serves from it.
    testing_support::TempFolder pictures;
    std::unique_ptr<assettest::AssetHost> host;
    std::string png;
};

}  // namespace

TEST_F(AsyncImageDownloadTest, ADownloadedPictureIsShownCachedAsPngAndReadFromTheDeviceLater) {
    for (const auto& [name, width] :
         std::vector<std::pair<std::string, int>>{{"head.png", 4}, {"head.jpg", 6}}) {
        SCOPED_TRACE(name);
        engine::ui::Image& image = Control();
        AsyncImageDownload::Instance().SetAsyncImage(Url(name), &image);
        ASSERT_TRUE(Shows(image));
        EXPECT_EQ(image.sprite()->rect().width, static_cast<float>(width));
        EXPECT_EQ(image.sprite()->pivot(), glm::vec2(0.0f));
        const std::string file = AsyncImageDownload::CacheFile(Url(name));
        // The file name is the MD5 of the whole URL, so equal URLs share one cache file.
        EXPECT_EQ(file, tempPath().generic_string() + "/ImageCache/" + Util::HashToMD5Hex(Url(name)));
        std::string error;
        // For head.jpg this shows that the picture was encoded anew, since the host sent JPEG
        // bytes.
        EXPECT_TRUE(engine::PngCodec::Decode(testing_support::TempFolder::Read(file), error))
            << "cached as PNG";

        // A second control with the same URL finds the file written above, so the request count
        // stays at 1.
        engine::ui::Image& again = Control();
        AsyncImageDownload::Instance().SetAsyncImage(Url(name), &again);
        ASSERT_TRUE(Shows(again));
        EXPECT_EQ(host->requests(name), 1) << "the cached copy never reaches the network";
    }
}

TEST_F(AsyncImageDownloadTest, TwoRequestsBeforeTheFirstEndsDownloadTwice) {
    engine::ui::Image& a = Control();
    engine::ui::Image& b = Control();
    AsyncImageDownload::Instance().SetAsyncImage(Url("head.png"), &a);
    // No frame runs between the two calls, so no cache file exists for either, and requests in
    // flight are not merged.
    AsyncImageDownload::Instance().SetAsyncImage(Url("head.png"), &b);
    ASSERT_TRUE(Shows(a) && Shows(b));
    EXPECT_EQ(host->requests("head.png"), 2);
}

TEST_F(AsyncImageDownloadTest, BadPicturesAreLoggedAndNothingIsWritten) {
    // big.png has 4096 bytes and exceeds this limit, while the 13 bytes of page.html pass it and
    // fail only as a picture.
    AsyncImageDownload::setMaxBodyBytes(1024);
    struct Case {
        const char* name;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"not a picture", Url("page.html")}, {"over the limit", Url("big.png")},
        {"missing", Url("none.png")},        {"another scheme", "file:///etc/passwd"},
        {"no scheme", "head.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case keeps the count below to this case alone.
        engine::Log::Capture log;
        engine::ui::Image& image = Control();
        AsyncImageDownload::Instance().SetAsyncImage(c.url, &image);
        HostUntil([&] { return log.Count(engine::LogLevel::Error) > 0; });
        // Further frames give a second error or a late sprite the chance to show up before the
        // checks.
        Frames(2);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(image.sprite(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(AsyncImageDownload::CacheFile(c.url)));
    }
    // A damaged cache file is an error too, and the control stays as it was.
    std::filesystem::create_directories(AsyncImageDownload::path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // request.
    std::ofstream(AsyncImageDownload::CacheFile(Url("head.png"))) << "damaged";
    engine::Log::Capture log;
    engine::ui::Image& image = Control();
    AsyncImageDownload::Instance().SetAsyncImage(Url("head.png"), &image);
    Frames(3);
    EXPECT_EQ(image.sprite(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a picture"));
    // An existing cache file decides the path: even a damaged one does not lead to a download.
    EXPECT_EQ(host->requests("head.png"), 0);
}

TEST_F(AsyncImageDownloadTest, AControlDestroyedMeanwhileIsNotTouched) {
    engine::ui::Image& image = Control();
    AsyncImageDownload::Instance().SetAsyncImage(Url("head.png"), &image);
    // Destroyed before any frame has run, so the download ends without its control. The cache file
    // awaited below proves that it still ran to completion.
    engine::Destroy(image.gameObject());
    ASSERT_TRUE(
        HostUntil([&] { return std::filesystem::exists(AsyncImageDownload::CacheFile(Url("head.png"))); }));
    Frames(2);
}
