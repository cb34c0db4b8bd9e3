/*
 * Packs an input folder into hashed, partly scrambled bundles plus two JSON lists describing them.
 * FolderPacker does the work in two phases: it walks the kind folders and loads each bundle's
 * entries into memory, then, if nothing went wrong, sorts, bundles and writes them. Problems are
 * gathered in result_.errors so that one run can report many of them, and written files are
 * gathered in result_.files, from which both lists are made. The static Packer functions below
 * wrap that run and provide the container and file writing that FolderPacker also uses.
 */
#include "pack/Packer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/SceneAsset.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAssetList = "data/conf/verfile.conf";
constexpr std::string_view kUpdateList = "data/conf/updatefilelist.conf";

struct Asset {
    std::string path;  // the client's relative path, lower case
    std::vector<BundleEntry> entries;
};

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The kind goes into the client path as it is, both as folder and extension, while only the rest
// passes through Lower. It must therefore already be lower case.
bool ValidKind(std::string_view kind) {
    return !kind.empty() && std::all_of(kind.begin(), kind.end(), [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '_';
    });
}

// Directory iteration has no specified order, so sorting keeps runs over the same input alike.
std::vector<fs::path> SortedChildren(const fs::path& folder) {
    std::vector<fs::path> children;
    for (const auto& child : fs::directory_iterator(folder)) children.push_back(child.path());
    std::sort(children.begin(), children.end());
    return children;
}

// A failed open sets the fail bit without the end-of-file bit, which is the case reported here. An
// empty file is no error and gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        errors.push_back("cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}

// Every file under `folder`, as names relative to it with "/" separators, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    // Only regular files are named, so empty subfolders leave no trace in a bundle or a copy.
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file()) names.push_back(fs::relative(item.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

class FolderPacker {
public:
    FolderPacker(const fs::path& input, const fs::path& output, const PackOptions& options)
        : input_(input), output_(output), options_(options) {}

    // Call it once per object: each return moves result_ out. Errors found while collecting do not
    // stop the walk; they are tested together before the first bundle is written.
    PackResult Run() {
        if (!fs::is_directory(input_)) return Fail("input folder not found: " + input_.string());
        ReadManifest();
        for (const auto& child : SortedChildren(input_)) {
            const std::string name = child.filename().string();
            if (!fs::is_directory(child)) {
                if (name != "pack.json") result_.errors.push_back("unexpected file at the top: " + name);
                continue;
            }
            if (name == "resources")
                CopyTree(child, output_ / "resources");
            else if (name == "raw")
                CopyTree(child, output_);
            else
                CollectKind(child, name);
        }
        CheckNeeds();
        if (!result_.errors.empty()) return std::move(result_);
        // Lower casing can change the order in which the walk found the assets, so they are sorted
        // by final path. Paths are unique, so ties cannot occur.
        std::sort(assets_.begin(), assets_.end(),
                  [](const Asset& a, const Asset& b) { return a.path < b.path; });
        for (const auto& asset : assets_) Store(asset);
        // If a bundle failed, no list is written, so a list never describes a partial set.
        if (!result_.errors.empty()) return std::move(result_);
        // The asset list must come first, because StoreList adds its own file to result_.files
        // after building its text. With 3 assets, the asset list names 3 files, the update list
        // names 4, and result_.files ends with 5.
        StoreList(kAssetList, "verfile.json");
        StoreList(kUpdateList, "updatefilelist.json");
        result_.ok = result_.errors.empty();
        return std::move(result_);
    }

private:
    PackResult Fail(std::string error) {
        result_.errors.push_back(std::move(error));
        return std::move(result_);
    }

    // The manifest is optional, and its "major" and "minor" win over the values in the options. A
    // syntax error or a wrong value type becomes an entry in the errors, which stops Run after the
    // walk.
    void ReadManifest() {
        const fs::path manifest = input_ / "pack.json";
        if (!fs::exists(manifest)) return;
        auto text = ReadFile(manifest, result_.errors);
        if (!text) return;
        try {
            const auto json = nlohmann::json::parse(*text);
            major_ = json.value("major", options_.major);
            minor_ = json.value("minor", options_.minor);
            if (auto need = json.find("need"); need != json.end())
                for (const auto& [path, list] : need->items())
                    needs_[path] = list.get<std::vector<std::string>>();
            if (auto type = json.find("type"); type != json.end())
                for (const auto& [path, value] : type->items()) types_[path] = value.get<int>();
        } catch (const nlohmann::json::exception& e) {
            result_.errors.push_back("pack.json: " + std::string(e.what()));
        }
    }

    void CopyTree(const fs::path& from, const fs::path& to) {
        for (const auto& name : FilesUnder(from)) {
            // Only the raw tree is copied to the output root, where a "data/" folder would land
            // among the bundles.
            if (to == output_ && name.starts_with("data/")) {
                result_.errors.push_back("raw/" + name + " would mix with the packed files");
                continue;
            }
            std::error_code ec;
            // The copy overwrites this call's error code, but a folder that could not be made
            // makes the copy itself fail, and that is reported.
            fs::create_directories((to / name).parent_path(), ec);
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ec);
            if (ec) result_.errors.push_back("cannot copy " + name + ": " + ec.message());
        }
    }

    void CollectKind(const fs::path& folder, const std::string& kind) {
        if (!ValidKind(kind)) {
            result_.errors.push_back("kind folder must be lower case letters, digits or '_': " + kind);
            return;
        }
        Walk(folder, folder, kind);
    }

    // root stays at the kind folder while folder descends, so relative keeps the whole subpath. In
    // kind "ui", a folder "menu/main.ui" becomes one bundle and is not descended into, while
    // "menu" is just walked through. The extension match is case-sensitive.
    void Walk(const fs::path& root, const fs::path& folder, const std::string& kind) {
        for (const auto& child : SortedChildren(folder)) {
            const std::string relative = fs::relative(child, root).generic_string();
            if (fs::is_directory(child)) {
                if (child.extension() == "." + kind)
                    AddFolderBundle(child, relative, kind);
                else
                    Walk(root, child, kind);
            } else if (fs::is_regular_file(child)) {
                AddFileBundle(child, relative, kind);
            }
        }
    }

    // The kind replaces the last extension: "icons/Sun.png" in kind "texture" gives
    // "icons/Sun.texture", later lower cased to "data/texture/icons/sun.texture". The entry inside
    // keeps the name "Sun.png". "Sun.png" and "Sun.jpg" side by side thus claim the same path,
    // which AddAsset refuses.
    void AddFileBundle(const fs::path& file, const std::string& relative, const std::string& kind) {
        auto bytes = ReadFile(file, result_.errors);
        if (!bytes) return;
        const fs::path rel(relative);
        const std::string name = (rel.parent_path() / rel.stem()).generic_string() + "." + kind;
        AddAsset(kind, name, {{file.filename().string(), std::move(*bytes)}});
    }

    // In "menu.ui", the files "bg.png", "menu.json" and "z.txt" end up as "menu.json", "bg.png",
    // "z.txt". The stem comparison is case-sensitive and ignores subfolders, so "sub/menu.png"
    // moves forward as well. If nothing matches, the first file in sorted order leads.
    void AddFolderBundle(const fs::path& folder, const std::string& relative, const std::string& kind) {
        const std::string stem = folder.stem().string();
        std::vector<BundleEntry> entries;
        for (const auto& name : FilesUnder(folder)) {
            auto bytes = ReadFile(folder / name, result_.errors);
            if (!bytes) return;
            entries.push_back({name, std::move(*bytes)});
        }
        if (entries.empty()) {
            result_.errors.push_back("empty bundle folder " + relative);
            return;
        }
        // The main asset is the file named like the bundle; the rest keep their sorted order.
        std::stable_partition(entries.begin(), entries.end(),
                              [&](const BundleEntry& e) { return fs::path(e.name).stem().string() == stem; });
        AddAsset(kind, relative, std::move(entries));
    }

    // Both kinds of bundle arrive here, so the rules for client paths are kept in one place. Only
    // the path is lower cased; entry names keep their case.
    void AddAsset(const std::string& kind, const std::string& name, std::vector<BundleEntry> entries) {
        const std::string path = "data/" + kind + "/" + Lower(name);
        if (name.find('\\') != std::string::npos || name.find('?') != std::string::npos) {
            result_.errors.push_back("unusable file name " + name);
            return;
        }
        // A source such as conf/verfile.json would map to this path and collide with the list that
        // StoreList writes.
        if (path == kAssetList || path == kUpdateList) {
            result_.errors.push_back(path + " is written by the packer itself");
            return;
        }
        if (!paths_.insert(path).second) {
            result_.errors.push_back("two sources give " + path + " (names differ only in case?)");
            return;
        }
        // A scene the client could not read is refused here rather than at the player's entry.
        for (const auto& entry : entries) {
            // A scene that fails to parse still stays in assets_. Its error stops Run before
            // bundling, and since its path is already in paths_, CheckNeeds does not also call it
            // unknown.
            if (!entry.name.ends_with(".scene")) continue;
            std::string error;
            if (!engine::SceneAsset::Parse(entry.name, entry.bytes, error))
                result_.errors.push_back(name + ": " + entry.name + " is not a scene: " + error);
        }
        assets_.push_back({path, std::move(entries)});
    }

    // Runs after the whole walk, since an asset may need one collected later. Manifest names are
    // compared as written, so they must be full lower case client paths such as "data/ui/a.ui".
    // The two generated lists are not in paths_ and cannot be named.
    void CheckNeeds() {
        for (const auto& [path, list] : needs_) {
            if (!paths_.count(path)) result_.errors.push_back("pack.json names an unknown asset " + path);
            for (const auto& need : list)
                if (!paths_.count(need)) result_.errors.push_back(path + " needs an unknown asset " + need);
        }
        for (const auto& [path, type] : types_)
            if (!paths_.count(path)) result_.errors.push_back("pack.json names an unknown asset " + path);
    }

    void Store(const Asset& asset) {
        std::string error;
        auto bundle = BundleWriter::Make(asset.entries, error);
        if (!bundle) {
            result_.errors.push_back(asset.path + ": " + error);
            return;
        }
        // Scrambling comes before Write, so the listed checksum and size describe the bytes on
        // disk, not the plain zip.
        if (EncryptionUtil::needEncrypt(asset.path))
            *bundle = EncryptionUtil::Scramble(*bundle, options_.key);
        ListEntry entry = Write(asset.path, *bundle);
        if (auto it = needs_.find(asset.path); it != needs_.end()) entry.need = it->second;
        if (auto it = types_.find(asset.path); it != types_.end()) entry.type = it->second;
        result_.files.push_back(std::move(entry));
    }

    // The JSON is built before this file's entry is added, so a list never contains itself.
    void StoreList(std::string_view path, std::string_view entryName) {
        const std::string json = AssetListWriter::ToJson(major_, minor_, result_.files);
        std::string error;
        auto conf = Packer::MakeConf(entryName, json, options_.key, error);
        if (!conf) {
            result_.errors.push_back(std::string(path) + ": " + error);
            return;
        }
        result_.files.push_back(Write(std::string(path), *conf));
    }

    // Returns an entry with need empty and type 0; Store fills those in from the manifest. A size
    // above 2147483647 bytes or a failed write is recorded as an error, and the entry is returned
    // all the same.
    ListEntry Write(const std::string& path, const std::string& bytes) {
        ListEntry entry;
        entry.path = path;
        entry.storedName = EncryptionUtil::HashedName(path, options_.key);
        entry.md5 = Util::HashToMD5Hex(bytes);
        entry.size = static_cast<std::int64_t>(bytes.size());
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            result_.errors.push_back(path + " is too large for the asset list");
        std::string error;
        if (!Packer::WriteFile(output_ / entry.storedName, bytes, error)) result_.errors.push_back(error);
        return entry;
    }

    fs::path input_;
    fs::path output_;
    PackOptions options_;
    // These defaults read options_, so options_ must stay declared above them: members are
    // initialized in declaration order.
    int major_ = options_.major;
    int minor_ = options_.minor;
    std::map<std::string, std::vector<std::string>> needs_;
    std::map<std::string, int> types_;
    std::set<std::string> paths_;
    std::vector<Asset> assets_;
    PackResult result_;
};

}  // namespace

PackResult Packer::PackFolder(const fs::path& input, const fs::path& output, const PackOptions& options) {
    try {
        // Directory walks and path queries can throw filesystem_error. The result then holds only
        // that message, with ok still false.
        return FolderPacker(input, output, options).Run();
    } catch (const fs::filesystem_error& e) {
        PackResult result;
        result.errors.push_back(e.what());
        return result;
    }
}

// Scrambles whatever the entry name, whereas Store decides by path. An empty key or text is not
// refused here; only a failure in BundleWriter::Make gives nullopt.
std::optional<std::string> Packer::MakeConf(std::string_view entryName, std::string_view text,
                                            std::string_view key, std::string& error) {
    auto bundle = BundleWriter::Make({{std::string(entryName), std::string(text)}}, error, kStoredConfBytes);
    if (!bundle) return std::nullopt;
    return EncryptionUtil::Scramble(*bundle, key);
}

// The source is read completely and closed before the target is opened, so both may be the same
// file. Running it twice with the same key is how a file is turned back.
bool Packer::ScrambleFile(const fs::path& source, const fs::path& target, std::string_view key,
                          std::string& error) {
    std::vector<std::string> errors;
    auto bytes = ReadFile(source, errors);
    if (!bytes) {
        error = errors.front();
        return false;
    }
    return WriteFile(target, EncryptionUtil::Scramble(*bytes, key), error);
}

// An existing file is replaced. The folder error is not examined on its own: without the folder
// the stream fails to open, and the test after the write reports it.
bool Packer::WriteFile(const fs::path& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace pack
