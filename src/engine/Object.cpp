#include "engine/Object.h"

namespace engine {

Object::Object() : life_(std::make_shared<Life>()) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace engine
