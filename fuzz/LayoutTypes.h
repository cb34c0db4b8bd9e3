#pragma once

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasTypes.h"
#include "scene/GenSceneItem.h"
#include "scene/SceneBoundTrigger.h"
#include "ui/framework/RedSpotListener.h"
#include "ui/framework/UIControlTypes.h"

namespace fuzzing {

// Every component type the client's layouts and scenes may name, registered as the client's managers do.
inline void RegisterLayoutTypes() {
    engine::ui::CanvasTypes::Register();
    RedSpotListener::RegisterType();
    UIControlTypes::Register();
    engine::AudioTypes::Register();
    engine::PhysicsTypes::Register();
    engine::RenderTypes::Register();
    engine::AnimationTypes::Register();
    engine::NavigationTypes::Register();
    GenSceneItem::RegisterType();
    SceneBoundTrigger::RegisterType();
}

}  // namespace fuzzing
