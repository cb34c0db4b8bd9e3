#include "entity/BattleManager.h"

#include "entity/Character.h"

void BattleManager::AddFrienVoid(const std::shared_ptr<Character>& character) {
    if (character) m_Friends.push_back(character);
}

void BattleManager::AddEnemy(const std::shared_ptr<Character>& character) {
    if (character) m_Enemies.push_back(character);
}
