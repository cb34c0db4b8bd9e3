/*
 * Draws a level by showing, hiding and greying a row of three icons. The icon and text references
 * are gathered by Collect, from Awake or from the first setCount that changes the level, whichever
 * comes first.
 */
#include "ui/meta/UIDetailItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/assets/LayoutProps.h"
#include "ui/framework/UIUtil.h"

void UIDetailItem::RegisterType() {
    engine::LayoutProps::Register<UIDetailItem>("UIDetailItem",
                                                [](UIDetailItem&, const engine::LayoutProps&) {});
}

void UIDetailItem::Awake() {
    Collect();
}

// Also on a first level set before the row's object woke.
void UIDetailItem::Collect() {
    m_Collected = true;
    // Collect can run from setCount and again from Awake; without the clear the list would then
    // hold six entries.
    m_List.clear();
    engine::Transform& row = transform();
    for (int i = 1; i <= COUNT; ++i) {
        const std::string item = "item_" + std::to_string(i);
        engine::Transform* icon = row.Find(item + "/icon");
        engine::Transform* text = row.Find(item + "/text");
        // A missing child still takes its slot with null references, so index i always stands for
        // level i + 1.
        m_List.push_back({engine::Ref<engine::ui::Image>(
                              icon ? icon->gameObject().GetComponent<engine::ui::Image>() : nullptr),
                          engine::Ref<engine::ui::Text>(
                              text ? text->gameObject().GetComponent<engine::ui::Text>() : nullptr)});
    }
}

void UIDetailItem::setCount(int value) {
    if (value == m_Count) return;
    m_Count = value;
    if (!m_Collected) Collect();
    for (size_t i = 0; i < m_List.size(); ++i) {
        engine::ui::Image* icon = m_List[i].icon.get();
        if (!icon) continue;
        if (value <= 0) {
            icon->gameObject().SetActive(false);
            continue;
        }
        icon->gameObject().SetActive(true);
        // For level 2, the first two icons give 1 > 2 and 2 > 2, both false, and the third gives 3
        // > 2 and turns grey. A level above three greys none.
        UIUtil::SetGray(icon, static_cast<int>(i) + 1 > value);
    }
}
