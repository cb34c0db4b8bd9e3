#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Posts one URL-encoded form for the remote log and reports when the request is over, whatever its
// outcome. The HTTP adapter gives the real one; without one nothing leaves the client.
class LogPoster {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;
    virtual ~LogPoster() = default;
    // `completed` runs on the main thread, once.
    virtual void Post(const std::string& url, const Form& form, std::function<void()> completed) = 0;
};
