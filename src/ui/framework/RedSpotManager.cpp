/*
 * Hands every caller of one name the same shared badge.
 */
#include "ui/framework/RedSpotManager.h"

std::shared_ptr<RedSpot> RedSpotManager::GetRedSpot(const std::string& name) {
    auto& spot = m_Spots[name];
    if (!spot) spot = std::make_shared<RedSpot>(name);
    return spot;
}
