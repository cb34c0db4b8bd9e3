#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/framework/RedSpot.h"

// The badges by name, made on demand.
class RedSpotManager {
public:
    // The badge of that name, made with count 0 when there is none.
    std::shared_ptr<RedSpot> GetRedSpot(const std::string& name);
    // Every badge back to 0, told to its listeners; the badges stay, so the dots keep following them.
    void Clear() {
        for (const auto& [name, spot] : m_Spots) spot->setNum(0);
    }
    size_t count() const { return m_Spots.size(); }

private:
    std::map<std::string, std::shared_ptr<RedSpot>> m_Spots;
};
