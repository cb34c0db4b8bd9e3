#include "entity/Character.h"

#include "entity/ContainerView.h"

void Character::CreateView() {
    SetView(std::make_unique<ContainerView>("CharacterView", id()));
}
