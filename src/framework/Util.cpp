/*
 * Gathers helpers for loosely typed values, texts and paths, MD5 and Base64, saved preferences,
 * files, scene objects, input and network state. Conversions go through shared parsers that give
 * an empty optional on failure, which the numeric methods turn into a logged error and 0. The file
 * writers, CreateDirectory and DeleteDirectory resolve their path with PersistentPath first, and
 * an empty result from it means the path was refused and nothing may be touched. The only state
 * held here is the MD5 algorithm, fetched on first use.
 */
#include "framework/Util.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "framework/Base64.h"
#include "framework/Debugger.h"

namespace {

// The result is a view into the caller's text, so it must not outlive it. Text made only of blanks
// comes back empty, which the parsers treat as no number.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first.
template <typename I>
std::optional<I> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    I value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and gives nothing, as does a value
    // too large for I.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Unlike ParseInteger this takes "2.5" and "1e3". from_chars also reads "inf" and "nan", so a
// result may be non-finite and callers have to check for it.
std::optional<double> ParseReal(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

void Refuse(const char* operation, const Arg& o) {
    engine::Log::Error(std::string("Util.") + operation + ": cannot convert \"" + o.ToString() + "\"");
}

// The value as a double, for the numeric kinds, booleans and number texts.
std::optional<double> NumberOf(const Arg& o, bool textMayBeReal) {
    // Null counts as 0 and an object has no number. An empty result means no conversion exists,
    // which is different from 0.
    switch (o.kind()) {
        case Arg::Kind::Null:
            return 0.0;
        case Arg::Kind::Bool:
            return o.GetBool() ? 1.0 : 0.0;
        case Arg::Kind::Int:
            return o.GetInt();
        case Arg::Kind::UInt:
            return o.GetUInt();
        case Arg::Kind::Long:
            return static_cast<double>(o.GetLong());
        case Arg::Kind::Float:
            return o.GetFloat();
        case Arg::Kind::Double:
            return o.GetDouble();
        case Arg::Kind::String: {
            // Tried as an integer first; a fraction, or digits beyond 64 bits, reaches ParseReal
            // only if the caller allows it.
            if (auto i = ParseInteger<int64_t>(o.GetString())) return static_cast<double>(*i);
            if (textMayBeReal) return ParseReal(o.GetString());
            return std::nullopt;
        }
        case Arg::Kind::Object:
            return std::nullopt;
    }
    return std::nullopt;
}

// Rounding to the nearest integer, halves to even, within [lo, hi].
template <typename I>
std::optional<I> RoundedInRange(const Arg& o) {
    // Long values skip the double path below, because a double holds only 53 bits exactly and
    // would change large values such as 9007199254740993.
    if (o.kind() == Arg::Kind::Long) {
        const int64_t v = o.GetLong();
        // The upper bound is compared as unsigned, and only for positive values, so one test works
        // for both signed and unsigned I. With uint32_t the lower bound is 0, so -1 is refused.
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))) {
            return std::nullopt;
        }
        return static_cast<I>(v);
    }
    // Text is parsed straight into I, so its range is checked by the parser and "2.5" is refused,
    // not rounded.
    if (o.kind() == Arg::Kind::String) {
        if (auto v = ParseInteger<I>(o.GetString())) return *v;
        return std::nullopt;
    }
    const std::optional<double> number = NumberOf(o, false);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    const double rounded = std::nearbyint(*number);
    // The cast below is undefined outside I's range, so this test must come first. The largest
    // int64_t has no exact double and becomes 2^63, where adding 1.0 changes nothing; comparing
    // with >= still refuses 2^63 itself. For uint32_t the limit is exactly 4294967296.
    if (rounded < static_cast<double>(std::numeric_limits<I>::min()) ||
        rounded >= static_cast<double>(std::numeric_limits<I>::max()) + 1.0) {
        return std::nullopt;
    }
    return static_cast<I>(rounded);
}

// Decimal digits of the Basic Multilingual Plane: the first of each run of ten.
constexpr std::array<char32_t, 37> kDigitZeros = {
    0x30,   0x660,  0x6F0,  0x7C0,  0x966,  0x9E6,  0xA66,  0xAE6,  0xB66,  0xBE6,  0xC66,  0xCE6,  0xD66,
    0xDE6,  0xE50,  0xED0,  0xF20,  0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Each table entry covers itself and the nine code points after it, so 0x665 matches through
// 0x660.
bool IsUnicodeDigit(char32_t c) {
    return std::any_of(kDigitZeros.begin(), kDigitZeros.end(),
                       [c](char32_t zero) { return c >= zero && c < zero + 10; });
}

std::array<unsigned char, 16> Md5Digest(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    unsigned int size = 0;
    // Fetched once: looking the digest up by name on every call costs more than hashing a file name.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    // EVP_md5() stands in when the fetch gave null.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, md5 ? md5 : EVP_md5(), nullptr);
    return digest;
}

// The high half of each byte comes first: 0x4F gives "4F" or "4f". Two characters per byte are
// reserved up front.
std::string Hex(const unsigned char* bytes, size_t count, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

// The order matters: the path is resolved, then its parent folder is made, then the file is
// written, since the write needs the folder to exist. False means that one of these steps failed.
bool WriteReplacing(std::string_view bytes, const std::filesystem::path& path, bool logReplace) {
    const std::filesystem::path full = Util::PersistentPath(path);
    if (full.empty()) return false;
    if (!Util::CreateDirectory(full)) return false;
    std::error_code ec;
    // This overload reports trouble through ec and does not throw; an error only skips the log
    // line, and the write still goes ahead.
    if (std::filesystem::exists(full, ec) && logReplace)
        engine::Log::Info("delete exist file = " + full.string());
    // A new file is written beside the old one and renamed over it, so a crash never leaves half a file.
    if (!engine::FileUtil::WriteAtomically(full, bytes)) {
        engine::Log::Error("Util: could not write " + full.string());
        return false;
    }
    return true;
}

}  // namespace

// Text that reads as an int is taken exactly, and null or empty text gives 0 without a log entry.
// Everything else goes through Float, which rounds to hundredths before the cut toward zero: "2.6"
// gives 2, but "2.999" becomes 3.0 and gives 3.
int Util::Int(const Arg& o) {
    if (o.IsNull()) return 0;
    if (o.kind() == Arg::Kind::Int) return o.GetInt();
    const std::string text = o.ToString();
    if (text.empty()) return 0;
    if (auto v = ParseInteger<int>(text)) return *v;
    const float f = Float(o);
    // Casting a float outside int's range is undefined. Near this limit negative floats are 256
    // apart, so -2147483904 is the first one below the smallest int, which itself is still
    // accepted. 2147483648 is the first one too large.
    if (!std::isfinite(f) || f <= -2147483904.0f || f >= 2147483648.0f) {
        Refuse("Int", o);
        return 0;
    }
    return static_cast<int>(f);  // toward zero
}

float Util::Float(const Arg& o) {
    const std::optional<double> number = NumberOf(o, true);
    if (!number) {
        Refuse("Float", o);
        return 0.0f;
    }
    // Narrowed to float before rounding, so the hundredths are taken from the single-precision
    // value. The multiplication is then done in double: 0.125 gives 12.5, then 12, then 0.12.
    const double single = static_cast<float>(*number);
    // To the nearest hundredth, halves to even; values too large to have hundredths stay as they are.
    if (!std::isfinite(single) || std::fabs(single) >= 1e16) return static_cast<float>(single);
    return static_cast<float>(std::nearbyint(single * 100.0) / 100.0);
}

// Negative, too large and non-finite values are refused with a log entry and give 0, so a caller
// can't tell a refusal from a real 0.
uint32_t Util::Uint(const Arg& o) {
    if (auto v = RoundedInRange<uint32_t>(o)) return *v;
    Refuse("Uint", o);
    return 0;
}

int64_t Util::Long(const Arg& o) {
    if (auto v = RoundedInRange<int64_t>(o)) return *v;
    Refuse("Long", o);
    return 0;
}

// Only "1" and "true" in any letter case count as true. Other texts, "2" and "yes" among them, are
// false without a log entry.
bool Util::Boolean(const Arg& o) {
    if (o.IsNull()) return false;
    std::string text = o.ToString();
    if (text == "1") return true;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

bool Util::EqualsLowerCase(std::string_view text, std::string_view lower) {
    // Only the first text is folded, so the second must already be lower case. Passing both ends
    // makes texts of different length unequal instead of reading past the shorter one.
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

// Accepts digits of many scripts, decoding one UTF-8 sequence at a time. Empty text, malformed
// UTF-8, signs and decimal points give false.
bool Util::IsNumeric(std::string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size();) {
        const std::optional<engine::Utf8::Sequence> next = engine::Utf8::Decode(text, i);
        if (!next || !IsUnicodeDigit(next->codePoint)) return false;
        i += next->length;
    }
    return true;
}

// Only ASCII digits pass. Unlike IsNumeric, empty text gives true, because no character fails the
// test.
bool Util::IsNumber(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "npc_12_7" gives "7". Text without an underscore comes back whole, and a trailing underscore
// gives "".
std::string Util::Uid(std::string_view text) {
    const size_t last = text.rfind('_');
    return std::string(last == std::string_view::npos ? text : text.substr(last + 1));
}

// "ui/main" with "icon" gives "ui/main::icon"; without an asset name the path alone is the id.
std::string Util::GetResourceID(std::string_view path, std::string_view assetName) {
    if (assetName.empty()) return std::string(path);
    std::string id(path);
    id += "::";
    id += assetName;
    return id;
}

// Cuts at the last dot and keeps the folders: "ui/a.b.prefab" gives "ui/a.b".
std::string Util::GenResourcePath(std::string_view path) {
    const size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string Util::GetPathName(std::string_view path) {
    if (path.empty()) return {};
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The name ends at its first dot, not its last, so "ui/a.b.prefab" gives "a". Without a dot,
    // find returns npos and substr keeps the whole name.
    return std::string(name.substr(0, name.find('.')));
}

std::string Util::GetPathExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

// The slash itself is dropped: "a/b/c" gives "a/b". A path without a slash has no parent and gives
// "".
std::string Util::GetParentPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Reads one key=value pair per line. Lines without "=" are skipped, and neither keys nor values
// are trimmed.
std::map<std::string, std::string> Util::ToLocalObject(std::string_view text) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        // The last line has no newline, so the search result is clamped to the text's size. The
        // next start is then one past the size, which ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const size_t first = line.find('=');
        if (first == std::string_view::npos) continue;
        const std::string key(line.substr(0, first));
        // A second "=" ends the value and the rest of the line is ignored: "a=b=c" stores "b"
        // under "a".
        const size_t second = line.find('=', first + 1);
        const std::string_view raw =
            line.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
        std::string value;
        value.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // A backslash followed by "n" becomes one real line break, and the extra step skips
            // the "n". Other backslashes are kept as written.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        // emplace leaves an existing entry alone, which is what keeps the first value. The key is
        // copied, not moved, because the message still needs it.
        if (!out.emplace(key, std::move(value)).second) {
            engine::Log::Error("Util.ToLocalObject: key \"" + key + "\" repeats; the first one is kept");
        }
    }
    return out;
}

std::string Util::Encode(std::string_view text) {
    return Base64::Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Util::Decode(std::string_view text) {
    const std::optional<std::vector<uint8_t>> bytes = Base64::Decode(text);
    // A failed decode returns "", the same as decoding to no bytes; only the log entry tells them
    // apart.
    if (!bytes) {
        engine::Log::Error("Util.Decode: not Base64 text");
        return {};
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string Util::HashToMD5Hex(std::string_view text) {
    const auto digest = Md5Digest(text);
    return Hex(digest.data(), digest.size(), false);
}

// Gives the same 32 lower-case digits as HashToMD5Hex, built one byte at a time.
std::string Util::md5(std::string_view text) {
    const auto digest = Md5Digest(text);
    std::string out;
    for (unsigned char b : digest) out += Hex(&b, 1, false);
    return out;
}

std::string Util::md5file(const std::filesystem::path& file) {
    // The whole file is held in memory while it is hashed. An unreadable file gives "", which
    // can't be mistaken for a digest, since those have 32 characters.
    const std::optional<std::string> bytes = engine::FileUtil::ReadAll(file);
    if (!bytes) {
        engine::Log::Error("md5file() fail, error:cannot read " + file.string());
        return {};
    }
    return HashToMD5Hex(*bytes);
}

bool Util::IsUtf8(std::string_view text) {
    return engine::Utf8::IsValid(text);
}

std::string Util::MD5Encrypt(std::string_view text, std::string_view) {
    const auto digest = Md5Digest(text);
    // Takes bytes 4 to 11 of the 16, giving 16 upper-case digits: the middle half of the full hex
    // text.
    return Hex(digest.data() + 4, 8, true);
}

int Util::GetInt(const std::string& key) {
    return engine::PlayerPrefs::GetInt(key, 0);
}
bool Util::HasKey(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

void Util::SetInt(const std::string& key, int value) {
    engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::SetInt(key, value);
    // Saved on each call, which SetString does not do.
    engine::PlayerPrefs::Save();
}

std::string Util::GetString(const std::string& key) {
    return engine::PlayerPrefs::GetString(key, "");
}

void Util::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::SetString(key, value);
}

// Absolute paths pass through unchanged, and relative ones are placed under the persistent data
// folder. An empty result means refusal.
std::filesystem::path Util::PersistentPath(const std::filesystem::path& path) {
    if (path.is_absolute()) return path;
    const std::filesystem::path normal = path.lexically_normal();
    // Normalizing moves any surplus ".." to the front, so checking the first element is enough:
    // "a/../b" becomes "b" and is accepted, "a/../../b" becomes "../b" and is refused.
    if (normal.empty() || *normal.begin() == "..") {
        engine::Log::Error("Util: refused a path outside the persistent folder: " + path.string());
        return {};
    }
    return engine::Application::persistentDataPath() / normal;
}

// Makes the folders that lead to the path, not the last element: "save/a.txt" creates "save". To
// create a folder itself, something must follow it in the path.
bool Util::CreateDirectory(const std::filesystem::path& path) {
    const std::filesystem::path full = PersistentPath(path);
    if (full.empty()) return false;
    const std::filesystem::path folder = full.parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code is tested, not the return value, because create_directories returns false
    // also when the folder already exists.
    if (ec) {
        engine::Log::Error("Util.CreateDirectory: " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Util::WriteFiles(std::string_view bytes, const std::filesystem::path& path) {
    return WriteReplacing(bytes, path, true);
}

// Writes just as WriteFiles does; only the log entry about a replaced file depends on the debug
// build.
bool Util::WriteFilesBytes(std::string_view bytes, const std::filesystem::path& path) {
    return WriteReplacing(bytes, path, Debugger::kDebugBuild);
}

// Removes the direct subfolders with all they contain. The folder itself and the files lying
// directly in it stay.
void Util::DeleteDirectory(const std::filesystem::path& folder) {
    const std::filesystem::path full = PersistentPath(folder);
    if (full.empty()) return;
    std::error_code ec;
    // Collected first and removed afterwards, so the folder isn't changed while it is being
    // walked.
    std::vector<std::filesystem::path> folders;
    for (auto it = std::filesystem::directory_iterator(full, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // A link to a folder is not followed: only the link would go, and it is not a folder here.
        if (it->symlink_status(ec).type() == std::filesystem::file_type::directory)
            folders.push_back(it->path());
    }
    if (ec) {
        engine::Log::Error("Util.DeleteDirectory: " + full.string() + ": " + ec.message());
        return;
    }
    for (const auto& sub : folders) {
        std::filesystem::remove_all(sub, ec);
        // A subfolder that can't be removed is logged and the loop goes on with the others.
        if (ec) engine::Log::Error("Util.DeleteDirectory: " + sub.string() + ": " + ec.message());
    }
}

// Milliseconds from the engine's clock, whereas TimeUtil::currentLocalTime gives the server's time
// in seconds.
int64_t Util::GetTime() {
    return engine::Time::UtcMilliseconds();
}

// A null transform or a path that finds nothing gives null, so lookups can be chained without a
// check in between.
engine::GameObject* Util::Child(const engine::Transform* transform, std::string_view path) {
    if (!transform) return nullptr;
    engine::Transform* found = transform->Find(path);
    return found ? &found->gameObject() : nullptr;
}

engine::GameObject* Util::Child(const engine::GameObject* object, std::string_view path) {
    return object ? Child(&object->transform(), path) : nullptr;
}

// The path is looked up from the parent, so it names a sibling or something below one. A null
// parent ends as null in Child.
engine::GameObject* Util::Peer(const engine::Transform* transform, std::string_view path) {
    return transform ? Child(transform->parent(), path) : nullptr;
}

engine::GameObject* Util::Peer(const engine::GameObject* object, std::string_view path) {
    return object ? Peer(&object->transform(), path) : nullptr;
}

void Util::ClearChild(engine::Transform* transform) {
    if (!transform) return;
    // Walks from the last child to the first, so the indexes still to come stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = transform->childCount() - 1; i >= 0; --i) {
        engine::Destroy(transform->GetChild(i)->gameObject());
    }
}

void Util::ClearMemory() {
    // Nothing is garbage collected here and the engine keeps no unused assets of its own: loaded assets
    // live in the asset manager's cache, which its own sweep empties.
}

// True only in a frame where the main button goes down or up, or the first touch begins, and the
// pointer is over something the event system can hit. Without a current event system the answer is
// false.
bool Util::IsClickUI() {
    using engine::Input;
    const bool mouse = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    const bool touchBegan = Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began;
    if (!mouse && !touchBegan) return false;
    const engine::ui::EventSystem* system = engine::ui::EventSystem::current();
    if (!system) return false;
    engine::ui::PointerEventData pointer;
    // The touch position is used only on Android with a finger down; in other cases the mouse
    // position decides, even if a touch began.
    const bool byTouch =
        engine::Application::platform() == engine::RuntimePlatform::Android && Input::touchCount() > 0;
    pointer.position = byTouch ? Input::GetTouch(0).position : Input::mousePosition();
    // Asked at the position itself, so the answer does not hang on whether the event system ran this frame.
    std::vector<engine::ui::RaycastResult> hits;
    system->RaycastAll(pointer, hits);
    return !hits.empty();
}

// True in both of the states that IsWifi and IsGPRS tell apart.
bool Util::NetAvailable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Util::IsWifi() {
    return engine::Application::internetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Util::IsGPRS() {
    return engine::Application::internetReachability() ==
           engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}

// The heading from a to b in the horizontal plane, in degrees from +z toward +x; height is
// ignored. atan2 measures from b back to a, and adding 180 both turns that around and moves the
// range to 0 to 360. With a at the origin and b at x = 1, atan2(-1, 0) is -90 and the result is
// 90. Two equal points give 180.
double Util::GetAngle(const glm::vec3& a, const glm::vec3& b) {
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    return std::atan2(static_cast<double>(a.x - b.x), static_cast<double>(a.z - b.z)) * kDegrees + 180.0;
}
