/*
 * Reads the JSON asset list and indexes its entries by path. ListReader gathers raw values from
 * the scanner's events without judging their types; once the scan has succeeded, ReadInt32 and
 * ReadEntry check them and build the typed records. Wrong types at the root reject the whole list,
 * while a bad entry is logged and dropped alone. Initialize must run before the lookups have
 * anything to find, and each run discards the previous list.
 */
#include "framework/assets/AssetData.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "config/JsonScanner.h"
#include "engine/Log.h"
#include "framework/assets/PathTools.h"

namespace {

// One value as the list's reader keeps it: the last one given for its key wins, as in a parsed document.
struct Value {
    // Absent and Null stay apart because they are judged differently: a missing "size" reads as 0,
    // but a null one is an error.
    enum class Kind { Absent, Null, Bool, Int, UInt, Float, String, Object, Array };
    Kind kind = Kind::Absent;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    std::string s;
};

// Gives 0 for a missing key, and nothing, with the cause in error, for a wrong type or a number
// outside 32 bits: 2147483648 is refused, 2147483647 passes.
std::optional<std::int32_t> ReadInt32(const Value& v, const char* key, std::string& error) {
    using Kind = Value::Kind;
    if (v.kind == Kind::Absent) return 0;
    if (v.kind != Kind::Int && v.kind != Kind::UInt) {
        error = std::string("\"") + key + "\" is not an integer";
        return std::nullopt;
    }
    const bool fits =
        v.kind == Kind::Int ? std::in_range<std::int32_t>(v.i) : std::in_range<std::int32_t>(v.u);
    if (!fits) {
        error = std::string("\"") + key + "\" is out of range";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v.kind == Kind::Int ? v.i : static_cast<std::int64_t>(v.u));
}

// What one element of the list held, checked once it has ended.
struct Element {
    // Stays false for a scalar or an array in the list, which ReadEntry then refuses; the element
    // still takes its place, so logged indexes match the text.
    bool object = false;
    Value path, md5, size, type;
    Value::Kind need = Value::Kind::Absent;
    std::vector<std::string> needs;
    bool needsBad = false;  // an element of "need" that is not a string
};

// An entry, or nothing with the cause: every field has its type, and every path is a safe relative path.
std::optional<AssetItemDD> ReadEntry(Element& e, std::string& error) {
    using Kind = Value::Kind;
    if (!e.object) {
        error = "entry is not an object";
        return std::nullopt;
    }
    AssetItemDD entry;
    if (e.path.kind != Kind::Absent) {
        if (e.path.kind != Kind::String) {
            error = "\"path\" is not a string";
            return std::nullopt;
        }
        entry.path = std::move(e.path.s);
    }
    if (e.md5.kind != Kind::Absent) {
        if (e.md5.kind != Kind::String) {
            error = "\"md5\" is not a string";
            return std::nullopt;
        }
        entry.md5 = std::move(e.md5.s);
    }
    auto size = ReadInt32(e.size, "size", error);
    // Skipped once "size" has failed, so error keeps the first cause.
    auto type = size ? ReadInt32(e.type, "type", error) : std::nullopt;
    if (!size || !type) return std::nullopt;
    if (*size < 0) {
        error = "\"size\" is negative";
        return std::nullopt;
    }
    entry.size = *size;
    entry.type = *type;
    // A null "need" counts as no dependencies, unlike a null in the other fields.
    if (e.need != Kind::Absent && e.need != Kind::Null) {
        if (e.need != Kind::Array) {
            error = "\"need\" is not an array";
            return std::nullopt;
        }
        const bool safe =
            !e.needsBad && std::all_of(e.needs.begin(), e.needs.end(),
                                       [](const std::string& n) { return PathTools::IsSafeAssetPath(n); });
        if (!safe) {
            error = "\"need\" holds a value that is not a safe asset path";
            return std::nullopt;
        }
        entry.need = std::move(e.needs);
    }
    // An empty path passes here and the entry stays in patchList, but ParseJson leaves it out of
    // the index.
    if (!entry.path.empty() && !PathTools::IsSafeAssetPath(entry.path)) {
        error = "unsafe path \"" + entry.path + "\"";
        return std::nullopt;
    }
    return entry;
}

// Reads the list straight from the scanner's events into the root's values and the elements of the last
// "patchList"; nothing is judged before the whole text has been read.
class ListReader : public JsonScanner::Handler {
public:
    Value major, minor;
    Value::Kind list = Value::Kind::Absent;
    std::vector<Element> elements;

    bool Null() override {
        return Scalar([](Value& v) { v.kind = Value::Kind::Null; });
    }
    bool Bool(bool) override {
        return Scalar([](Value& v) { v.kind = Value::Kind::Bool; });
    }
    bool Int(int64_t i) override {
        return Scalar([i](Value& v) {
            v.kind = Value::Kind::Int;
            v.i = i;
        });
    }
    bool UInt(uint64_t u) override {
        return Scalar([u](Value& v) {
            v.kind = Value::Kind::UInt;
            v.u = u;
        });
    }
    bool Float(double) override {
        return Scalar([](Value& v) { v.kind = Value::Kind::Float; });
    }
    bool String(std::string_view s) override {
        // Strings directly inside "need" are collected here; Scalar would mark them as bad
        // elements.
        if (skip_ == 0 && depth_ == kNeed) {
            elements.back().needs.emplace_back(s);
            return true;
        }
        return Scalar([s](Value& v) {
            v.kind = Value::Kind::String;
            v.s.assign(s);
        });
    }
    bool Key(std::string_view key) override {
        // Keys inside a skipped value must not change key_ or reach the element being read.
        if (skip_ > 0) return true;
        // Reset first, so an unknown key, or a known one at the wrong level such as "path" in the
        // root, leaves its value without a target.
        key_ = Name::Other;
        if (depth_ == kRoot) {
            if (key == "major") key_ = Name::Major;
            if (key == "minor") key_ = Name::Minor;
            if (key == "patchList") key_ = Name::PatchList;
        } else if (depth_ == kElement) {
            if (key == "path") key_ = Name::Path;
            if (key == "md5") key_ = Name::Md5;
            if (key == "size") key_ = Name::Size;
            if (key == "type") key_ = Name::Type;
            if (key == "need") key_ = Name::Need;
        }
        return true;
    }
    bool StartObject() override { return Open(Value::Kind::Object); }
    bool StartArray() override { return Open(Value::Kind::Array); }
    bool EndObject() override { return Close(); }
    bool EndArray() override { return Close(); }
    void Error(std::size_t, const std::string&) override {}

private:
    // The container being read, each nested directly in the one before: root object, "patchList"
    // array, one of its objects, that object's "need" array. Depth 0 is outside the root.
    static constexpr int kRoot = 1, kList = 2, kElement = 3, kNeed = 4;
    // The keys that are kept, told apart as they come: the key's text may not outlive its value's.
    enum class Name { Other, Major, Minor, PatchList, Path, Md5, Size, Type, Need };

    // The value the current key names, or null for one that is not kept.
    Value* Target() {
        switch (key_) {
            case Name::Major:
                return &major;
            case Name::Minor:
                return &minor;
            case Name::Path:
                // An element exists here: the element keys are recognised only at kElement, which
                // is entered after one has been appended.
                return &elements.back().path;
            case Name::Md5:
                return &elements.back().md5;
            case Name::Size:
                return &elements.back().size;
            case Name::Type:
                return &elements.back().type;
            default:
                return nullptr;
        }
    }

    template <class Set>
    bool Scalar(Set set) {
        if (skip_ > 0) return true;
        if (depth_ == 0) return false;  // not an object
        if (depth_ == kRoot && key_ == Name::PatchList) {
            // Initialize accepts only Absent or Array, so even an explicit null rejects the whole
            // list.
            list = Value::Kind::Null;  // any scalar: not a list
            // A repeated "patchList" replaces the earlier one, so the elements read so far go.
            elements.clear();
            return true;
        }
        if (depth_ == kList) {
            elements.emplace_back();  // not an object
            return true;
        }
        if (depth_ == kElement && key_ == Name::Need) {
            // The setter runs on a throwaway value just to tell null from the rest. Any other
            // scalar is noted as Bool, which ReadEntry refuses as not an array.
            Value v;
            set(v);
            Element& e = elements.back();
            e.need = v.kind == Value::Kind::Null ? Value::Kind::Null : Value::Kind::Bool;
            e.needs.clear();
            e.needsBad = false;
            return true;
        }
        if (depth_ == kNeed) {
            elements.back().needsBad = true;
            return true;
        }
        if (Value* target = Target()) set(*target);
        return true;
    }

    bool Open(Value::Kind kind) {
        // Inside a skipped value only the nesting is counted, so that Close can find its end.
        if (skip_ > 0) return ++skip_, true;
        const bool array = kind == Value::Kind::Array;
        if (depth_ == 0) {
            if (array) return false;  // not an object
            depth_ = kRoot;
            return true;
        }
        if (depth_ == kRoot && key_ == Name::PatchList) {
            list = kind;
            elements.clear();
            if (array) return depth_ = kList, true;
        } else if (depth_ == kList) {
            // An array inside the list is recorded as a non-object and its contents are skipped
            // below.
            elements.emplace_back().object = !array;
            if (!array) return depth_ = kElement, true;
        } else if (depth_ == kElement && key_ == Name::Need) {
            Element& e = elements.back();
            e.need = kind;
            // A repeated "need" starts afresh, so names and faults of the earlier one do not carry
            // over.
            e.needs.clear();
            e.needsBad = false;
            if (array) return depth_ = kNeed, true;
        } else if (depth_ == kNeed) {
            elements.back().needsBad = true;
        } else if (Value* target = Target()) {
            // Only the kind is kept, which is enough for the later checks to refuse a container
            // where a string or integer belongs.
            target->kind = kind;
        }
        // The containers that are followed have returned by now; this one is passed over up to its
        // matching end. For "extra": {"a": [1]} the count goes 1, 2, 1, 0, and depth_ does not
        // move.
        skip_ = 1;
        return true;
    }

    bool Close() {
        if (skip_ > 0) return --skip_, true;
        // The followed containers nest strictly, so one step down is the parent: from "need" back
        // to its element, from an element back to the list.
        --depth_;
        return true;
    }

    int depth_ = 0;
    int skip_ = 0;
    Name key_ = Name::Other;
};

}  // namespace

void AssetData::Initialize(const std::string& jsonData) {
    // Cleared before scanning, so a failed read leaves an empty, invalid list rather than the
    // previous one.
    resourceConfDict.clear();
    json = JsonResource{};
    valid_ = false;
    ListReader reader;
    if (!JsonScanner::Scan(jsonData, reader)) {
        engine::Log::Error("AssetData: the asset list is not a JSON object");
        return;
    }
    std::string error;
    auto major = ReadInt32(reader.major, "major", error);
    auto minor = major ? ReadInt32(reader.minor, "minor", error) : std::nullopt;
    const bool listOk = reader.list == Value::Kind::Absent || reader.list == Value::Kind::Array;
    if (!major || !minor || !listOk) {
        engine::Log::Error("AssetData: the asset list has wrong types: " +
                           (error.empty() ? std::string("\"patchList\" is not an array") : error));
        return;
    }
    json.major = *major;
    json.minor = *minor;
    json.patchList.reserve(reader.elements.size());
    for (std::size_t i = 0; i < reader.elements.size(); ++i) {
        auto entry = ReadEntry(reader.elements[i], error);
        if (!entry) {
            // The index counts from 0 in the text's list, dropped entries included.
            engine::Log::Error("AssetData: entry " + std::to_string(i) + " dropped: " + error);
            continue;
        }
        json.patchList.push_back(std::move(*entry));
    }
    // Dropped entries do not make the list invalid, nor does a missing "patchList", which gives an
    // empty one.
    valid_ = true;
    ParseJson();
}

void AssetData::ParseJson() {
    for (const auto& entry : json.patchList) {
        if (entry.path.empty()) continue;
        // For a repeated path the first entry wins, whereas for a repeated key within an object
        // the last value does.
        if (resourceConfDict.count(entry.path)) {
            engine::Log::Error("Exist file = " + entry.path);
            continue;
        }
        // The index shares its own copy of the entry, so one handed out by GetResConfigById
        // outlives a later Initialize.
        resourceConfDict.emplace(entry.path, std::make_shared<const AssetItemDD>(entry));
    }
}

bool AssetData::IsExist(std::string_view path) const {
    return resourceConfDict.count(std::string(path)) > 0;
}

std::shared_ptr<const AssetItemDD> AssetData::GetResConfigById(std::string_view path) const {
    const auto it = resourceConfDict.find(std::string(path));
    return it == resourceConfDict.end() ? nullptr : it->second;
}

std::int64_t AssetData::TotalSize() const {
    // Summed in 64 bits, as the total can pass the 32-bit limit of a single size: two entries of
    // 2000000000 give 4000000000. Walking the index counts a repeated path once and leaves out
    // entries without a path.
    std::int64_t total = 0;
    for (const auto& [path, entry] : resourceConfDict) total += entry->size;
    return total;
}
