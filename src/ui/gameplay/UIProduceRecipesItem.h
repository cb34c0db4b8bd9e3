#pragma once

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/gameplay/UIMaterialScript.h"

struct RecipesDD;

// One row of the recipe list: up to three inputs with their counts and the first output with its name.
class UIProduceRecipesItem : public engine::Component {
public:
    static constexpr int kInputCount = 3;

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<UIProduceRecipesItem>();
    }

    void Refresh(const RecipesDD* recipe);

protected:
    void Awake() override { Bind(); }

private:
    void Bind();
    static UIMaterialScript* Cell(engine::Transform* cell);

    bool m_Bound = false;
    std::array<engine::Ref<UIMaterialScript>, kInputCount> m_Materials;
    engine::Ref<UIMaterialScript> m_Product;
    engine::Ref<engine::ui::Text> m_Name;
};
