#pragma once

#include "engine/GameObject.h"

// Sets the object's render layer and, with includeChildren, every descendant's (inactive ones too) except
// those on Layers::LittleGirl, which keep theirs; their own children are still set.
void SetLayer(engine::GameObject& object, int layer, bool includeChildren);
