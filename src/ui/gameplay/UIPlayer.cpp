/*
 * Gives the figure a UIPlayerView and, once inited, puts that view's root object, if any, on the
 * UI layer.
 */
#include "ui/gameplay/UIPlayer.h"

#include <memory>

#include "framework/GameObjectEx.h"
#include "framework/Layers.h"
#include "ui/gameplay/UIPlayerView.h"

void UIPlayer::CreateView() {
    SetView(std::make_unique<UIPlayerView>(id()));
}

void UIPlayer::OnInited() {
    if (engine::GameObject* root = playerView() ? playerView()->gameObject() : nullptr)
        SetLayer(*root, Layers::UI, true);
}
