/*
 * Keeps the application's settings in one record that the static accessors reach through State().
 * Setters overwrite a field and getters read it back; none of them asks the device. The string,
 * path and list getters return references into that record, so a later setter or Reset changes
 * what a holder of the reference sees.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Linux, Android };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the application and the device. Tests and the executable set them; the game reads them.
class Application {
public:
    static RuntimePlatform platform() { return State().platform; }
    static void SetPlatform(RuntimePlatform p) { State().platform = p; }

    // Writable per-user folder: preferences, downloads, caches.
    static const std::filesystem::path& persistentDataPath() { return State().persistentDataPath; }
    static void SetPersistentDataPath(std::filesystem::path p) { State().persistentDataPath = std::move(p); }
    // Read-only copies shipped with the build.
    static const std::filesystem::path& streamingAssetsPath() { return State().streamingAssetsPath; }
    static void SetStreamingAssetsPath(std::filesystem::path p) {
        State().streamingAssetsPath = std::move(p);
    }
    // The built-in resources folder.
    static const std::filesystem::path& builtinResourcesPath() { return State().builtinResourcesPath; }
    static void SetBuiltinResourcesPath(std::filesystem::path p) {
        State().builtinResourcesPath = std::move(p);
    }

    static NetworkReachability internetReachability() { return State().reachability; }
    static void SetInternetReachability(NetworkReachability r) { State().reachability = r; }

    static const std::string& deviceUniqueIdentifier() { return State().deviceId; }
    static void SetDeviceUniqueIdentifier(std::string id) { State().deviceId = std::move(id); }

    static const std::string& version() { return State().version; }
    static void SetVersion(std::string v) { State().version = std::move(v); }

    static int targetFrameRate() { return State().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

    // Only raises a flag, and the caller runs on. The flag stays up until Reset.
    static void Quit() { State().quitRequested = true; }
    static bool quitRequested() { return State().quitRequested; }

    // Nothing opens a browser here: the addresses are kept for whoever asks.
    static void OpenURL(const std::string& url) { State().openedUrls.push_back(url); }
    // Oldest first, with repeated addresses kept; only Reset empties the list.
    static const std::vector<std::string>& openedUrls() { return State().openedUrls; }

    // Assigns a freshly built Data, so each field returns to its initializer below, the quit flag
    // and the opened addresses included. The record stays in place: references taken earlier
    // remain valid and show the defaults.
    static void Reset() { State() = Data{}; }

private:
    struct Data {
        RuntimePlatform platform = RuntimePlatform::Linux;
        // A relative path, so until they are set all three folders mean the process's working
        // directory.
        std::filesystem::path persistentDataPath = ".";
        std::filesystem::path streamingAssetsPath = ".";
        std::filesystem::path builtinResourcesPath = ".";
        NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        std::string deviceId = "linux-device";
        std::string version = "1.0.0";
        int targetFrameRate = -1;
        bool quitRequested = false;
        std::vector<std::string> openedUrls;
    };
    static Data& State() {
        // Built on first use, so static initializers in other source files can already call the
        // accessors. The function is inline, so all source files share this one record.
        static Data data;
        return data;
    }
};

}  // namespace engine
