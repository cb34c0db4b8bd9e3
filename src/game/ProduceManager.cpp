#include "game/ProduceManager.h"

bool ProduceManager::AddProp(int64_t, int, int64_t, int) {
    return false;
}

bool ProduceManager::RemoveProp(int64_t, int, int64_t, int) {
    return false;
}

bool ProduceManager::ChangeProp(int64_t, int, int) {
    return false;
}
