#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/Args.h"
#include "framework/LogPoster.h"

// Posts event records to the remote log one at a time, in the order they were logged. Outcomes are not
// looked at: a failed post counts as sent and nothing is retried.
class LoggerUtil : public engine::Component {
public:
    struct LoggerInfo {
        std::string type;
        // In insertion order.
        std::vector<std::pair<std::string, std::string>> data;
    };

    // The single instance, on a scene object "LoggerUtil" kept across scene loads, made on first use.
    static LoggerUtil& instance();
    // Where records go; none (the default) drops each record as if its post had failed.
    static void SetPoster(std::shared_ptr<LogPoster> poster);

    // A record of `type` holding "action" and then each key and value pair of `data`.
    void log(const std::string& type, const std::string& action, const Args& data);
    void logPvp(const std::string&, const std::string&, const Args&) {}
    void startSend();

    size_t pending() const { return _dataList.size(); }
    bool sending() const { return _info.has_value(); }
    // The record as its JSON object of strings.
    static std::string ToJson(const LoggerInfo& info);

protected:
    void OnDestroy() override;

private:
    engine::Routine SendToLog(LoggerInfo info);

    static engine::Ref<LoggerUtil>& m_Instance();
    static std::shared_ptr<LogPoster>& poster();

    std::deque<LoggerInfo> _dataList;
    std::optional<LoggerInfo> _info;
};
