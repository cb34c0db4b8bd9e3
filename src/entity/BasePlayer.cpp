#include "entity/BasePlayer.h"

void BasePlayer::SetTag(const std::string& tag) {
    if (auto* shown = dynamic_cast<EntityView*>(view()); shown && shown->gameObject())
        shown->gameObject()->setTag(tag);
}
