/*
 * Gives a placed structure its state machine, its view and its setup. The constructor fills the
 * machine, CreateView makes the view, and Place takes in a record and then adjusts whatever view
 * exists once Locator::Init has returned.
 */
#include "entity/build/Structure.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "entity/build/StructureState.h"
#include "entity/build/StructureView.h"
#include "framework/GameObjectEx.h"
#include "framework/Layers.h"
#include "scene/MiniMapManager.h"

Structure::Structure(std::shared_ptr<IEntityVO> data)
    : Locator(std::move(data)), m_Fsm(std::make_unique<States>()) {
    // The four states go in before SetState below selects one of them by name.
    for (const char* name :
         {StructureState::Default, StructureState::Building, StructureState::Modify, StructureState::Freeze})
        m_Fsm->AddState(name, States::CreateState(nullptr, nullptr, nullptr));
    m_Fsm->SetState(StructureState::Default);
}

StructureView* Structure::structureView() const {
    return dynamic_cast<StructureView*>(view());
}

void Structure::CreateView() {
    auto made = std::make_unique<StructureView>(id());
    if (engine::GameObject* root = made->gameObject()) SetLayer(*root, Layers::Building, false);
    SetView(std::move(made));
}

void Structure::Place(std::shared_ptr<IEntityVO> data, int layer, bool visitable) {
    Locator::Init(std::move(data));
    setInteractive(visitable);
    StructureView* shown = structureView();
    engine::GameObject* root = shown ? shown->gameObject() : nullptr;
    // Without a view root the record and the interactive flag are already set, but no layer or
    // minimap marker is.
    if (!root) return;
    SetLayer(*root, layer, true);
    MiniMapManager::Instance().GenerateMiniMapIcon(this->data(), &root->transform());
}
