/*
 * Holds a cell's icon path, number text and empty flag, and copies each to its child object
 * through its own Apply method. Setters may run before OnInit: the references are still empty
 * then, so the Apply call does nothing, and OnInit repeats all three once the children are found.
 */
#include "ui/gameplay/UIMaterial.h"

#include "ui/framework/UIUtil.h"

namespace {
engine::Ref<engine::GameObject> ObjectOf(engine::Transform* t) {
    return t ? t->gameObject().ref() : engine::Ref<engine::GameObject>();
}
}  // namespace

void UIMaterial::OnInit() {
    UIWidget::OnInit();
    m_GOShow = ObjectOf(Find("show"));
    m_GOEmpty = ObjectOf(Find("empty"));
    m_ImgIcon = engine::Ref<engine::ui::Image>(TryGetComponent<engine::ui::Image>("show/icon"));
    m_TxtNumber = engine::Ref<engine::ui::Text>(TryGetComponent<engine::ui::Text>("show/text"));
    // These must follow the lookups above, since each one silently skips a reference that is not
    // bound. An untouched cell starts with its empty object showing, as the flag defaults to true.
    ApplyIcon();
    ApplyNumber();
    ApplyEmpty();
}

void UIMaterial::setIcon(const std::string& value) {
    if (value == m_Icon) return;
    m_Icon = value;
    ApplyIcon();
}

void UIMaterial::setNumber(const std::string& value) {
    if (value == m_Number) return;
    m_Number = value;
    ApplyNumber();
}

void UIMaterial::setEmpty(bool value) {
    if (value == m_Empty) return;
    m_Empty = value;
    ApplyEmpty();
}

void UIMaterial::ApplyIcon() {
    // An empty path keeps the picture the cell had.
    if (m_Icon.empty()) return;
    if (auto* image = m_ImgIcon.get()) UIUtil::SetIcon(image, m_Icon);
}

void UIMaterial::ApplyNumber() {
    if (auto* text = m_TxtNumber.get()) text->setText(m_Number);
}

void UIMaterial::ApplyEmpty() {
    if (auto* empty = m_GOEmpty.get()) empty->SetActive(m_Empty);
    if (auto* show = m_GOShow.get()) show->SetActive(!m_Empty);
}
