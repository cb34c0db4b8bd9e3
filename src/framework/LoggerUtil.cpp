/*
 * Sends log records one at a time. log builds a record and appends it to _dataList, startSend
 * moves the front one into _info and starts SendToLog, and that routine waits for the post to
 * finish, clears _info and calls startSend again. A filled _info therefore means a post is under
 * way, and it keeps a second routine from starting.
 */
#include "framework/LoggerUtil.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/GameConst.h"

engine::Ref<LoggerUtil>& LoggerUtil::m_Instance() {
    static engine::Ref<LoggerUtil> instance;
    return instance;
}

std::shared_ptr<LogPoster>& LoggerUtil::poster() {
    static std::shared_ptr<LogPoster> current;
    return current;
}

LoggerUtil& LoggerUtil::instance() {
    // An instance already marked for destruction is passed over, and a fresh object takes its
    // place.
    if (LoggerUtil* existing = m_Instance().get(); existing && !existing->destroyPending()) return *existing;
    engine::GameObject& object = engine::GameObject::Create("LoggerUtil");
    engine::DontDestroyOnLoad(object);
    LoggerUtil& created = object.AddComponent<LoggerUtil>();
    m_Instance() = engine::Ref<LoggerUtil>(&created);
    return created;
}

void LoggerUtil::SetPoster(std::shared_ptr<LogPoster> next) {
    poster() = std::move(next);
}

void LoggerUtil::log(const std::string& type, const std::string& action, const Args& data) {
    // "action" goes in first, so a pair in `data` with that key counts as repeated and is skipped.
    LoggerInfo info{type, {{"action", action}}};
    const size_t count = data.size();
    if (count % 2 != 0) {
        engine::Log::Warning("LoggerUtil.log: " + type + " has a key without a value; it is left out");
    }
    // With three items, i = 0 pairs items 0 and 1, then i = 2 fails 3 < 3, so the unpaired key is
    // left out.
    for (size_t i = 0; i + 1 < count; i += 2) {
        std::string key = data[i].ToString();
        const bool repeated = std::any_of(info.data.begin(), info.data.end(),
                                          [&key](const auto& entry) { return entry.first == key; });
        if (repeated) {
            engine::Log::Warning("LoggerUtil.log: " + type + " repeats the key " + key +
                                 "; the first value is kept");
            continue;
        }
        info.data.emplace_back(std::move(key), data[i + 1].ToString());
    }
    _dataList.push_back(std::move(info));
    startSend();
}

void LoggerUtil::startSend() {
    if (_dataList.empty() || _info) return;
    _info = std::move(_dataList.front());
    _dataList.pop_front();
    StartRoutine(SendToLog(*_info));
}

std::string LoggerUtil::ToJson(const LoggerInfo& info) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : info.data) object[key] = value;
    // Replaced, not thrown: a record is never lost to a byte that is not UTF-8.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

engine::Routine LoggerUtil::SendToLog(LoggerInfo info) {
    const std::string json = ToJson(info);
    // Shared with the callback, which may run after this routine is gone, or inside Post before
    // the wait begins.
    auto done = std::make_shared<bool>(false);
    if (const std::shared_ptr<LogPoster> current = poster()) {
        current->Post(GameConst::LogServerUrl() + "/log", {{"type", info.type}, {"data", json}},
                      [done] { *done = true; });
    } else {
        *done = true;
    }
    // A named awaiter: GCC 12 mishandles a temporary one whose predicate owns a shared pointer.
    engine::WaitUntil completed{[done] { return *done; }};
    co_await completed;
    engine::Log::Info("LoggerUtil startSendToLog type:" + info.type + " data:" + json);
    // Cleared first, because startSend returns at once while _info is set.
    _info.reset();
    startSend();
}

void LoggerUtil::OnDestroy() {
    // Another instance may be registered by now, so the reference is cleared only if it still
    // points here.
    if (m_Instance().get() == this) m_Instance().reset();
}
