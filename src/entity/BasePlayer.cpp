#include "entity/BasePlayer.h"

#include "entity/ContainerView.h"

void BasePlayer::CreateView() {
    SetView(std::make_unique<ContainerView>("PlayerView", id()));
}

void BasePlayer::SetTag(const std::string& tag) {
    if (engine::GameObject* root = view() ? view()->gameObject() : nullptr) root->setTag(tag);
}
