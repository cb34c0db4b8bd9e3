#pragma once

#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// Parts a screen binds from its layout may be missing, or gone with the layout before the screen: every
// write goes through the live handle and is skipped when there is none.
namespace layout_part {

template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (T* live = part.get()) {
        if constexpr (std::is_base_of_v<engine::GameObject, T>)
            live->SetActive(shown);
        else
            live->gameObject().SetActive(shown);
    }
}

template <class T>
bool Shown(const engine::Ref<T>& part) {
    const T* live = part.get();
    if constexpr (std::is_base_of_v<engine::GameObject, T>)
        return live && live->activeSelf();
    else
        return live && live->gameObject().activeSelf();
}

inline void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* live = text.get()) live->setText(value);
}

}  // namespace layout_part
