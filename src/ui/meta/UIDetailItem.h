#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A row of three icons on the field card that draws a level (threat, wood, stone, metal, loot): icons up to
// the level white, the rest grey, none at all for 0. Layouts attach it as "UIDetailItem" on the row, whose
// children "item_1" ... "item_3" each hold an "icon" image and a "text".
class UIDetailItem : public engine::Component {
public:
    static constexpr int COUNT = 3;

    struct DetailItem {
        engine::Ref<engine::ui::Image> icon;
        engine::Ref<engine::ui::Text> text;
    };

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIDetailItem>(); }
    static void RegisterType();

    int count() const { return m_Count; }
    // The same level again changes nothing, so a first 0 leaves the row as laid out.
    void setCount(int value);
    const std::vector<DetailItem>& items() const { return m_List; }

protected:
    void Awake() override;

private:
    void Collect();

    std::vector<DetailItem> m_List;
    int m_Count = 0;
    bool m_Collected = false;
};
