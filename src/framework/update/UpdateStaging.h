#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One update as a transaction: the changed files download into a staging folder beside the cache, each is
// checked against its list checksum, and only a complete, checked set is moved into the cache. Anything
// else is thrown away, leaving the installed files as they were.
class UpdateStaging {
public:
    static constexpr const char* kFolderName = "UpdateStaging";

    // Empties the staging folder (a run that stopped half-way may have left files there).
    void Begin();
    // The download target of a relative path ("data/ui/a.ui"): the loader writes its hashed name there.
    std::string Target(std::string_view path) const;
    // Whether the staged file of the path arrived and the bytes it was written from, as served, have the
    // list's md5 (`servedMd5`, taken by the download while it held them); logged when not.
    bool Verify(std::string_view path, std::string_view md5, std::string_view servedMd5) const;
    // Moves every staged file over its cache copy; false (logged) when a move failed.
    bool Commit(const std::vector<std::string>& paths) const;
    // Removes the staging folder and everything in it.
    void Discard() const;
    // Removes the staging folder after a commit moved every file out of it, through the executor: taking a
    // folder away can wait for the file system's journal for milliseconds. Once another update has begun,
    // the folder is left to it.
    void DiscardEmptied() const;

    static std::filesystem::path Folder();
    // Where a relative path lies in the download cache (hashed name).
    static std::filesystem::path CachePath(std::string_view path);

private:
    static std::filesystem::path StagedPath(std::string_view path);
    static std::string StagedTarget(std::string_view path);
};
