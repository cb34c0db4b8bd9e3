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
    // Forgets every badge; listeners keep the ones they hold.
    void Clear() { m_Spots.clear(); }
    size_t count() const { return m_Spots.size(); }

private:
    std::map<std::string, std::shared_ptr<RedSpot>> m_Spots;
};
