#pragma once

#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class WebRequest;
}

// Shows pictures by URL (players' head pictures) in image controls, keeping a PNG copy of each in the
// picture cache so that a later request for the same URL is read from the device. Lives on its own kept
// object "AsyncImageDownload".
class AsyncImageDownload : public engine::Component {
public:
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{2} << 20;

    static AsyncImageDownload& Instance();
    // Creates the picture cache folder when it is not there.
    bool Init();
    // The picture cache folder, ending in "/".
    static std::string path();
    // The cache file of a URL: the MD5 hex of its text.
    static std::string CacheFile(const std::string& url);

    // Reads the cached copy when there is one, else downloads it; returns at once. Only http and https URLs
    // are fetched.
    void SetAsyncImage(const std::string& url, engine::ui::Image* image);
    engine::Routine DownloadImage(std::string url, engine::Ref<engine::ui::Image> image);
    engine::Routine LoadLocalImage(std::string url, engine::Ref<engine::ui::Image> image);

    // Largest picture body accepted (a setting).
    static std::size_t maxBodyBytes() { return MaxBody(); }
    static void setMaxBodyBytes(std::size_t bytes) { MaxBody() = bytes; }

protected:
    void OnDestroy() override;

private:
    static std::size_t& MaxBody() {
        static std::size_t bytes = kDefaultMaxBodyBytes;
        return bytes;
    }
    static void Show(const engine::WebRequest& request, const engine::Ref<engine::ui::Image>& image);
};
