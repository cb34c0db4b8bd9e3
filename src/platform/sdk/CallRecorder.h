#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// What an offline SDK binding keeps of the calls it got, in order.
class CallRecorder {
public:
    const std::vector<std::string>& calls() const { return m_Calls; }

protected:
    void Note(std::string call) { m_Calls.push_back(std::move(call)); }

private:
    std::vector<std::string> m_Calls;
};

}  // namespace platform
