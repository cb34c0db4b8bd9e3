/*
 * Creates an object's shared life record on first request and clears its pointer at destruction.
 */
#include "engine/Object.h"

namespace engine {

const std::shared_ptr<Life>& Object::life() const {
    if (!life_) {
        life_ = std::make_shared<Life>();
        life_->object = const_cast<Object*>(this);
    }
    return life_;
}

Object::~Object() {
    if (life_) life_->object = nullptr;
}

}  // namespace engine
