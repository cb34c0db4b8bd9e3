#pragma once

#include <string>
#include <string_view>

// The asset naming scheme: "window/chat/chatitem.ui" lies at data/ui/window/chat/chatitem.ui. Holds no state.
class PathTools {
public:
    // The writable cache folder, ending in "/".
    static std::string persistentDataPath();
    // The built-in asset folder for synchronous reads, ending in "/".
    static std::string streamingAssetsPath();
    // The built-in asset folder as a URL for the asynchronous reader, ending in "/".
    static std::string assetBundleBasePath();

    // "data/{kind}/" with kind the text after the final "." as given.
    static std::string GetAssetRelativePath(std::string_view name);
    // The name unchanged when it holds "data/"; else GetAssetRelativePath + the name in lower case.
    static std::string GetAssetPath(std::string_view name);
    // The source file name a built asset was made from ("a/b.ui" -> "a/b.prefab"); "" for unknown kinds.
    static std::string GetAssetShortName(std::string_view name);

    // Whether a path taken from a downloaded list may be used as a file name: "data/<kind>/<name>" made of
    // plain segments (no "..", ".", empty or absolute parts, no backslash, colon or control character).
    static bool IsSafeAssetPath(std::string_view path);
};
