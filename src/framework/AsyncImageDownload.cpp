/*
 * Loads pictures by URL into image controls through a disk cache. SetAsyncImage looks for the
 * URL's cache file and starts one of two routines: LoadLocalImage reads the file, DownloadImage
 * fetches the picture and stores it as PNG. Both wait for a web request, log and stop on an error,
 * and otherwise end in Show. The single component is created on first use and makes the cache
 * folder.
 */
#include "framework/AsyncImageDownload.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/WebRequest.h"
#include "framework/Debugger.h"
#include "framework/GameConst.h"
#include "framework/Util.h"
#include "framework/assets/PathTools.h"

namespace {

engine::Ref<AsyncImageDownload>& Current() {
    static engine::Ref<AsyncImageDownload> instance;
    return instance;
}

}  // namespace

AsyncImageDownload& AsyncImageDownload::Instance() {
    if (AsyncImageDownload* existing = Current().get()) return *existing;
    engine::GameObject& object = engine::GameObject::Create("AsyncImageDownload");
    auto& component = object.AddComponent<AsyncImageDownload>();
    engine::DontDestroyOnLoad(object);
    Current() = component.ref<AsyncImageDownload>();
    component.Init();
    return component;
}

void AsyncImageDownload::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying another instance
    // leaves the current one registered.
    if (Current().get() == this) Current() = nullptr;
}

bool AsyncImageDownload::Init() {
    std::error_code ec;
    std::filesystem::create_directories(path(), ec);
    // With the error code passed in, a failure doesn't throw; it is only logged, and the result is
    // true either way. A folder that already exists is no error.
    if (ec) Debugger::LogError("AsyncImageDownload: cannot create " + path() + ": " + ec.message());
    return true;
}

std::string AsyncImageDownload::path() {
    return PathTools::persistentDataPath() + "ImageCache/";
}

std::string AsyncImageDownload::CacheFile(const std::string& url) {
    // The digest is 32 hex characters whatever the URL's length, so slashes and query marks never
    // reach the file name.
    return path() + Util::HashToMD5Hex(url);
}

void AsyncImageDownload::SetAsyncImage(const std::string& url, engine::ui::Image* image) {
    engine::Ref<engine::ui::Image> target(image);
    std::error_code ec;
    // If the check itself fails, exists returns false and the picture is treated as not cached.
    if (std::filesystem::exists(CacheFile(url), ec)) {
        StartRoutine(LoadLocalImage(url, target));
        return;
    }
    if (!GameConst::IsHttpUrl(url)) {
        Debugger::LogError("AsyncImageDownload: refused a picture URL that is not http or https: " + url);
        return;
    }
    // A cache wipe may have removed the folder since Init.
    Init();
    StartRoutine(DownloadImage(url, target));
}

// The URL and the reference are taken by value because the routine goes on after its caller has
// returned; a reference parameter could dangle after the wait.
engine::Routine AsyncImageDownload::DownloadImage(std::string url, engine::Ref<engine::ui::Image> image) {
    const std::string file = CacheFile(url);
    Debugger::Log("downloading new image:" + file);
    auto request = engine::WebRequest::GetTexture(url, maxBodyBytes());
    co_await engine::WaitForRequest{request};
    if (!request->error().empty()) {
        Debugger::LogError(request->error());
        co_return;
    }
    std::string error;
    const auto& texture = request->texture();
    // The decoded pixels are encoded again, so the cache holds PNG whatever format was sent.
    const auto png =
        engine::PngCodec::Encode({texture->width(), texture->height(), texture->pixels()}, error);
    // A failed store is only logged: the picture is still shown, and with no cache file the next
    // request downloads it again.
    if (!png || !Util::WriteFiles(*png, file))
        Debugger::LogError("AsyncImageDownload: cannot store " + file + " " + error);
    Show(*request, image);
}

engine::Routine AsyncImageDownload::LoadLocalImage(std::string url, engine::Ref<engine::ui::Image> image) {
    // A file URL sends the cached copy through the same texture request, with the same size limit
    // as a download.
    const std::string fileUrl = "file://" + CacheFile(url);
    Debugger::Log("getting local image:" + fileUrl);
    auto request = engine::WebRequest::GetTexture(fileUrl, maxBodyBytes());
    co_await engine::WaitForRequest{request};
    if (!request->error().empty()) {
        Debugger::LogError(request->error());
        co_return;
    }
    Show(*request, image);
}

void AsyncImageDownload::Show(const engine::WebRequest& request,
                              const engine::Ref<engine::ui::Image>& image) {
    const auto& texture = request.texture();
    // The rectangle covers the whole texture: a 128 by 64 picture gives (0, 0, 128, 64).
    auto sprite = engine::Sprite::Create(
        texture,
        engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.0f, 0.0f});
    // The control may have gone during the wait; the sprite is then dropped.
    if (engine::ui::Image* control = image.get()) control->setSprite(std::move(sprite));
}
