#pragma once

#include <cstdint>
#include <string>

// Time texts. Durations are whole seconds.
class TimeUtil {
public:
    TimeUtil() = delete;

    // "1 hours 0 mins 5 secs": from the largest non-zero part down, lower parts shown also when 0.
    static std::string getDateText(int64_t seconds);
    // Only the largest non-zero part among days, hours and minutes, else the seconds: "3 hours ago".
    static std::string getMailTimeText(int64_t seconds);
    // "1 h 2 m 5 s ", each part only when present; 0 gives "".
    static std::string ConvertToProduceTime(int seconds);
    // The server clock in whole seconds.
    static int64_t currentLocalTime();
    // The current UTC time in seconds since 1970, to the nearest second, as decimal text.
    static std::string GetLocalTimeStamp();
};
