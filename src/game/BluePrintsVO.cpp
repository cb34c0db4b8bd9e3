/*
 * Joins a blueprint row with the display texts of the item it produces, once at construction, and
 * answers whether it is learned by searching the local player's record afresh on each call.
 */
#include "game/BluePrintsVO.h"

#include <algorithm>

#include "config/PropConfig.h"
#include "game/Account.h"
#include "game/PlayerVO.h"

BluePrintsVO::BluePrintsVO(int id, std::shared_ptr<const BluePrintsDD> row) : id(id), data(std::move(row)) {
    if (!data) return;
    // The texts belong to the item row named by propId, not to the blueprint row.
    const auto product = PropConfig::Instance().GetItem(data->propId);
    if (!product) return;
    icon = product->icon;
    name = product->name;
    desc = product->desc;
}

bool BluePrintsVO::learned() const {
    const auto self = Account::self();
    if (!self || !self->proto() || !self->proto()->has_blueprintinfo()) return false;
    const auto& learnedList = self->proto()->blueprintinfo().learnedlist();
    return std::find(learnedList.begin(), learnedList.end(), id) != learnedList.end();
}
