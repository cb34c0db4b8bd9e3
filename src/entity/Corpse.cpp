#include "entity/Corpse.h"

#include "engine/Transform.h"
#include "game/CorpseVO.h"

void Corpse::Init(std::shared_ptr<IEntityVO> data) {
    Container::Init(std::move(data));
    const auto record = std::dynamic_pointer_cast<CorpseVO>(m_Data);
    engine::Transform* root = view() ? view()->transform() : nullptr;
    if (root && record) root->setPosition(record->deathPositioin());
    setInteractive(true);
}
