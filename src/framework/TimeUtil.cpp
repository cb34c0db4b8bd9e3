/*
 * Turns durations in whole seconds into English texts and reads two clocks. The date and mail
 * texts share one split into days, hours, minutes and seconds, while the production text divides
 * for itself. Server time comes from GameServer, but the timestamp text comes from the engine's
 * UTC clock, so the two need not agree.
 */
#include "framework/TimeUtil.h"

#include "engine/Time.h"
#include "framework/StringFormat.h"
#include "net/GameServer.h"

namespace {

struct Parts {
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

// Each part is what the larger ones leave over: 93784 gives 1 day, 2 hours (26 % 24), 3 minutes
// (1563 % 60) and 4 seconds.
Parts Split(int64_t total) {
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

}  // namespace

std::string TimeUtil::getDateText(int64_t seconds) {
    const Parts p = Split(seconds);
    if (p.days > 0) {
        return StringFormat::Format("{0} days {1} hours {2} mins {3} secs", p.days, p.hours, p.minutes,
                                    p.seconds);
    }
    if (p.hours > 0)
        return StringFormat::Format("{0} hours {1} mins {2} secs", p.hours, p.minutes, p.seconds);
    if (p.minutes > 0) return StringFormat::Format("{0} mins {1} secs", p.minutes, p.seconds);
    return StringFormat::Format("{0} secs", p.seconds);
}

std::string TimeUtil::getMailTimeText(int64_t seconds) {
    const Parts p = Split(seconds);
    if (p.days > 0) return StringFormat::Format("{0} days ago", p.days);
    if (p.hours > 0) return StringFormat::Format("{0} hours ago", p.hours);
    if (p.minutes > 0) return StringFormat::Format("{0} mins ago", p.minutes);
    return StringFormat::Format("{0} secs ago", p.seconds);
}

std::string TimeUtil::ConvertToProduceTime(int seconds) {
    std::string out;
    // Hours are not wrapped into days here: 90000 gives "25 h ".
    if (seconds >= 3600) out += StringFormat::Format("{0} h ", seconds / 3600);
    const int rest = seconds % 3600;
    if (rest >= 60) out += StringFormat::Format("{0} m ", rest / 60);
    if (rest % 60 > 0) out += StringFormat::Format("{0} s ", rest % 60);
    return out;
}

int64_t TimeUtil::currentLocalTime() {
    return GameServer::Instance().time();
}

std::string TimeUtil::GetLocalTimeStamp() {
    const int64_t ms = engine::Time::UtcMilliseconds();
    // Nearest whole second, halves to even like the rest of the game's rounding.
    int64_t secondsPart = ms / 1000;
    const int64_t remainder = ms % 1000;
    // 1500 ms becomes 2 and 2500 ms stays 2.
    if (remainder > 500 || (remainder == 500 && secondsPart % 2 != 0)) ++secondsPart;
    return std::to_string(secondsPart);
}
