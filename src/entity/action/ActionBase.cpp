#include "entity/action/ActionBase.h"

engine::Routine ActionBase::OnActionStart() {
    co_await engine::NextFrame{};
}

void ActionBase::OnActionComplete(const std::string&) {
    onComplete(this);
}
