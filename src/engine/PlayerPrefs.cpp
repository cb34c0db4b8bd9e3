/*
 * Keeps the preferences as one JSON object in static state, filled from the file on first access.
 * Getters and setters all go through Values(), which does that loading, and each value sits in a
 * small record beside a type tag. Changes stay in memory until Save writes the whole object out.
 */
#include "engine/PlayerPrefs.h"

#include <fstream>
#include <system_error>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Each value is stored with its type, so an int never reads back as a float.
nlohmann::json Typed(const char* type, nlohmann::json value) {
    return {{"t", type}, {"v", std::move(value)}};
}

// Returns null for a missing key, a malformed record or another type tag, so the getters fall back
// to their default in each case. A value set with SetInt(key, 3) is tagged "i", and GetFloat on
// that key gives the default, not 3.
const nlohmann::json* Find(const nlohmann::json& values, const std::string& key, const char* type) {
    auto it = values.find(key);
    if (it == values.end() || !it->is_object()) return nullptr;
    auto t = it->find("t");
    auto v = it->find("v");
    if (t == it->end() || v == it->end() || *t != type) return nullptr;
    return &*v;
}
}  // namespace

PlayerPrefs::Data& PlayerPrefs::State() {
    static Data data;
    return data;
}

std::filesystem::path PlayerPrefs::FilePath() {
    return Application::persistentDataPath() / kFileName;
}

nlohmann::json& PlayerPrefs::Values() {
    Data& d = State();
    if (d.loaded) return d.values;
    // Set before the file is opened, so a missing or unreadable file is tried once, not on every
    // access.
    d.loaded = true;
    d.values = nlohmann::json::object();
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return d.values;
    auto parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_object())
        d.values = std::move(parsed);
    else
        Log::Warning("PlayerPrefs: unreadable preference file ignored");
    return d.values;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const auto* v = Find(Values(), key, "i");
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const auto* v = Find(Values(), key, "f");
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* v = Find(Values(), key, "s");
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Values()[key] = Typed("i", value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Values()[key] = Typed("f", value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = Typed("s", value);
}
// Looks at the key alone, so it can be true while a getter of another type still returns its
// default.
bool PlayerPrefs::HasKey(const std::string& key) {
    return Values().contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Values().erase(key);
}
// Empties memory only; the file keeps its old contents until Save.
void PlayerPrefs::DeleteAll() {
    Values() = nlohmann::json::object();
}

bool PlayerPrefs::Save() {
    if (!FileUtil::WriteAtomically(FilePath(), Values().dump())) {
        Log::Error("PlayerPrefs: could not save preferences");
        return false;
    }
    return true;
}

// Unsaved changes are lost here. The file itself is read by the next call that needs the values,
// as `loaded` is false again.
void PlayerPrefs::Reload() {
    State() = Data{};
}

}  // namespace engine
