/*
 * Fills the tooltip for one item id and places it at the pointer. OnInit binds the texts and the
 * panel and stores the size of the area. OnRefresh takes its texts from Describe, sizes the body
 * and then the panel, picks the pivot, converts the pointer to a local position and passes each
 * axis through Corrected. The order matters, as the correction reads the panel size and pivot
 * settled before it.
 */
#include "ui/gameplay/UIGoodInfoTips.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/EquipConfig.h"
#include "config/PropConfig.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/PropUtil.h"
#include "ui/framework/UIManager.h"

namespace {
constexpr float kMinPanelHeight = 160.0f;
constexpr float kBodyMargin = 20.0f;

// One axis of the edge correction of a panel longer than half the area, against the kept length `kept`.
float Corrected(float at, float pivot, float length, float area, float kept) {
    if (length <= area * 0.5f) return at;
    // With pivot 1 the result is the larger of `at` and `kept`; otherwise it is the smaller of
    // `at` and area - kept. For an area and kept length of 800, pivot 0 and `at` 100, the offset
    // is 800 - 900 = -100 and the result is 0.
    if (pivot == 1.0f) {
        const float offset = at - kept;
        return offset < 0 ? at - offset : at;
    }
    const float offset = area - (at + kept);
    return offset < 0 ? at + offset : at;
}
}  // namespace

void UIGoodInfoTips::OnInit() {
    UIWindow::OnInit();
    m_TxtTitle = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel/txt_title"));
    m_TxtTips = engine::Ref<engine::ui::Text>(GetComponent<engine::ui::Text>("panel/txt_tips"));
    if (engine::Transform* t = Find("panel"))
        m_Panel = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(t));
    engine::GameObject* area = engine::GameObject::Find(kAreaName);
    // Without the named area object, the tooltip's own root serves as the area.
    if (!area) area = m_Instance.get();
    if (area)
        m_Area = engine::Ref<engine::ui::RectTransform>(
            dynamic_cast<engine::ui::RectTransform*>(&area->transform()));
    const glm::vec2 size = TipArea();
    m_widgh = size.x;
    m_hight = size.y;
}

glm::vec2 UIGoodInfoTips::TipArea() const {
    const engine::ui::RectTransform* area = m_Area.get();
    return area ? area->rect().size() : glm::vec2(0.0f);
}

void UIGoodInfoTips::Describe(int id, std::string& title, std::string& body) {
    const auto row = PropConfig::Instance().GetItem(id);
    if (!row) {
        title.clear();
        body.clear();
        return;
    }
    title = row->name;
    body = row->desc + "\n";
    if (!PropUtil::IsEquip(row->type)) return;
    const auto equip = EquipConfig::Instance().GetItem(id);
    if (!equip) return;
    // At most one stat line is added, the first that qualifies in this order. Defense 0, attack 12
    // and duration 50 give "damage:12" alone.
    if (equip->defense >= 1) {
        body += "\ndefense:" + std::to_string(equip->defense);
    } else if (equip->attack >= 1) {
        body += "\ndamage:" + std::to_string(equip->attack);
    } else if (equip->attackSpeed > 0) {
        char digits[32];
        // For a floating value to_chars writes the shortest form, "1.5", where std::to_string
        // would give "1.500000".
        const auto end = std::to_chars(digits, digits + sizeof digits, equip->attackSpeed).ptr;
        body += "\nattackSpeed:" + std::string(digits, end);
    } else if (equip->duration >= 1) {
        body += "\nduration:" + std::to_string(equip->duration);
    }
}

void UIGoodInfoTips::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    const int id = args.size() > 0 ? args[0].GetInt() : 0;
    const glm::vec2* pointer = args.size() > 1 ? args[1].As<glm::vec2>() : nullptr;
    const glm::vec2 position = pointer ? *pointer : glm::vec2(0.0f);

    std::string title;
    std::string body;
    Describe(id, title, body);
    if (engine::ui::Text* t = m_TxtTitle.get()) t->setText(title);
    engine::ui::Text* tips = m_TxtTips.get();
    engine::ui::RectTransform* panel = m_Panel.get();
    if (!tips || !panel) return;
    tips->setText(body);
    engine::ui::RectTransform* bodyRect = tips->rectTransform();
    // Read after setText, since the preferred height depends on the text.
    const float bodyHeight = tips->preferredHeight();
    bodyRect->setSizeDelta({bodyRect->sizeDelta().x, bodyHeight});
    // A body 50 from its anchor and 120 high gives 50 + 120 + 20 = 190; at 60 high the sum is 130
    // and the minimum of 160 applies.
    const float height =
        std::max(kMinPanelHeight, std::abs(bodyRect->anchoredPosition().y) + bodyHeight + kBodyMargin);
    panel->setSizeDelta({panel->sizeDelta().x, height});

    // Pivot 1 puts the panel's right or top edge at the pointer, so it extends left or down; pivot
    // 0 makes it extend right or up.
    const glm::vec2 pivot{position.x > tipWidgh * 0.5f ? 1.0f : 0.0f,
                          position.y > tipHight * 0.5f ? 1.0f : 0.0f};
    panel->setPivot(pivot);
    glm::vec2 at = panel->anchoredPosition();
    if (const engine::ui::RectTransform* own = m_RectTransform.get()) {
        if (auto local = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *own, position, UIManager::Instance().camera()))
            at = *local;
    }
    panel->setAnchoredPosition(at);

    // Kept as the layout was tuned: the overflow is measured with the area's size from the first show.
    const glm::vec2 area = TipArea();
    const glm::vec2 size = panel->rect().size();
    at.x = Corrected(at.x, pivot.x, size.x, area.x, m_widgh);
    at.y = Corrected(at.y, pivot.y, size.y, area.y, m_hight);
    panel->setAnchoredPosition(at);
}
