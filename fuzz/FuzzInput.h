#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "framework/BroadcastEvent.h"
#include "framework/SingletonRegistry.h"
#include "framework/Ticker.h"
#include "framework/Timer.h"

// What the fuzz targets share: the input as text or bytes, and the sample content they start from.
namespace fuzzing {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) {
    return {data, size};
}

// `payload` framed as the server frames a reply with message id `id`: the whole length, then the id.
inline std::vector<uint8_t> ReplyFrame(uint32_t id, const uint8_t* payload, size_t size) {
    const size_t length = 6 + size;  // the 4-byte length and the 2-byte id lead
    std::vector<uint8_t> frame = {
        static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
        static_cast<uint8_t>(length >> 8),  static_cast<uint8_t>(length),
        static_cast<uint8_t>(id >> 8),      static_cast<uint8_t>(id),
    };
    frame.insert(frame.end(), payload, payload + size);
    return frame;
}

// A file of the sample content pack's sources ("conf/prop.json"); "" when it cannot be read.
inline std::string ContentFile(const std::filesystem::path& relative) {
    std::ifstream in(std::filesystem::path(EMBERHOLD_CONTENT_DIR) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this run's own under the system's temporary folder, removed when the run ends.
inline const std::filesystem::path& RunFolder() {
    struct Folder {
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "emberhold-fuzz-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) std::abort();
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

// For programs whose inputs make engine objects: every object and singleton goes at the end of each input,
// so that none is left for the engine's own statics to meet as they go at exit.
inline void ForgetEverything() {
    engine::Runtime::Reset();
    SingletonRegistry::ResetAll();
    Timer::ResetDelayTimer();
    Ticker::Clear();
    BroadcastEvent::Clear();
}

// Puts the input where the preference store reads its file from, in this run's folder, and reads it in.
inline void UsePreferenceFile(const uint8_t* data, size_t size) {
    engine::Application::SetPersistentDataPath(RunFolder());
    std::ofstream(engine::PlayerPrefs::FilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PlayerPrefs::Reload();
}

}  // namespace fuzzing
