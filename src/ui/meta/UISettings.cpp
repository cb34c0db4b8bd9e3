/*
 * Binds the settings layout to SettingManager, which holds both the current values and the unsaved
 * changes, so the window keeps no copy of its own. A toggle change goes through its handler into
 * SettingManager, then UpdateDirty turns the cancel and confirm buttons on or off. Those two
 * buttons first act on SettingManager and then run UpdateSetting, which pushes the resulting
 * values back into the toggles. OnInit has to resolve the controls before OnAddEvent wires them,
 * since a control not found is passed over without a message.
 */
#include "ui/meta/UISettings.h"

#include "config/TextConfig.h"
#include "engine/ui/Text.h"
#include "framework/SettingManager.h"
#include "framework/ShowFpsInfo.h"
#include "ui/framework/LayoutPart.h"

namespace {
// Passes a failed lookup on as null, so the Refs in OnInit are never built through a null node.
engine::GameObject* ObjectAt(engine::Transform* node) {
    return node ? &node->gameObject() : nullptr;
}
}  // namespace

void UISettings::SetLabel(const char* path, const char* key) {
    // A path that yields no Text is skipped, so a layout without that label still opens.
    if (auto* text = GetComponent<engine::ui::Text>(path))
        text->setText(TextConfig::GetLanguangeString(key, ""));
}

void UISettings::OnInit() {
    UIWindow::OnInit();
    SetLabel("panel/top/title", "UI_SETTINGS_TITLE");
    SetLabel("panel/dropdown/tag", "UI_SETTINGS_LANGUAGE");
    SetLabel("panel/toggle_music/tag", "UI_SETTINGS_MUSIC_TITLE");
    SetLabel("panel/toggle_music/on/bg/Label", "UI_SETTINGS_BUTTON_ON");
    SetLabel("panel/toggle_music/off/bg/Label", "UI_SETTINGS_BUTTON_OFF");
    SetLabel("panel/toggle_sound/tag", "UI_SETTINGS_SOUND_TITLE");
    SetLabel("panel/toggle_sound/on/bg/Label", "UI_SETTINGS_BUTTON_ON");
    SetLabel("panel/toggle_sound/off/bg/Label", "UI_SETTINGS_BUTTON_OFF");

    m_Dropdown = engine::Ref<SmartDropdown>(GetComponent<SmartDropdown>("panel/dropdown"));
    if (auto* dropdown = m_Dropdown.get()) {
        // Options already on the dropdown go first, so the list holds just this one entry and
        // index 0 selects it.
        dropdown->ClearOptions();
        dropdown->AddOptions({TextConfig::GetLanguangeString("UI_SETTINGS_LANGUAGE_RACE_1", "")});
        dropdown->setValue(0);
    }
    m_ToggleMusic = engine::Ref<SmartToggle>(GetComponent<SmartToggle>("panel/toggle_music"));
    m_MusicOn = engine::Ref<engine::GameObject>(ObjectAt(Find("panel/toggle_music/on/bg")));
    m_MusicOff = engine::Ref<engine::GameObject>(ObjectAt(Find("panel/toggle_music/off/bg")));
    m_ToggleSound = engine::Ref<SmartToggle>(GetComponent<SmartToggle>("panel/toggle_sound"));
    m_SoundOn = engine::Ref<engine::GameObject>(ObjectAt(Find("panel/toggle_sound/on/bg")));
    m_SoundOff = engine::Ref<engine::GameObject>(ObjectAt(Find("panel/toggle_sound/off/bg")));
    m_BtnClose = engine::Ref<engine::ui::Button>(GetComponent<engine::ui::Button>("panel/top/btn_close"));
    m_BtnCancel = engine::Ref<SmartButton>(GetComponent<SmartButton>("panel/btn_cancel"));
    m_BtnConfirm = engine::Ref<SmartButton>(GetComponent<SmartButton>("panel/btn_confirm"));
    m_BtnshowFPS = engine::Ref<SmartButton>(GetComponent<SmartButton>("panel/showFPS"));
    if (auto* button = m_BtnCancel.get())
        button->setText(TextConfig::GetLanguangeString("UI_BUTTON_CANCEL", ""));
    if (auto* button = m_BtnConfirm.get())
        button->setText(TextConfig::GetLanguangeString("UI_SETTINGS_CONFIRM_BUTTON", ""));
}

void UISettings::OnAddEvent() {
    UIWindow::OnAddEvent();
    if (auto* toggle = m_ToggleMusic.get())
        toggle->onValueChanged().AddListener(this, &UISettings::OnMusicChangeHandler);
    if (auto* toggle = m_ToggleSound.get())
        toggle->onValueChanged().AddListener(this, &UISettings::OnSoundChangeHandler);
    // Close belongs to UIWindow, so the listener is bound to the base pointer; OnRemoveEvent
    // passes the same pair of pointer and method to take it off again.
    if (auto* button = m_BtnClose.get())
        button->onClick().AddListener(static_cast<UIWindow*>(this), &UIWindow::Close);
    if (auto* button = m_BtnCancel.get())
        button->onClick().AddListener(this, &UISettings::OnCancelClickHandler);
    if (auto* button = m_BtnConfirm.get())
        button->onClick().AddListener(this, &UISettings::OnConfirmClickHandler);
    if (auto* button = m_BtnshowFPS.get()) button->onClick().AddListener(this, &UISettings::OnShowFPS);
}

void UISettings::OnRemoveEvent() {
    UIWindow::OnRemoveEvent();
    if (auto* toggle = m_ToggleMusic.get())
        toggle->onValueChanged().RemoveListener(this, &UISettings::OnMusicChangeHandler);
    if (auto* toggle = m_ToggleSound.get())
        toggle->onValueChanged().RemoveListener(this, &UISettings::OnSoundChangeHandler);
    if (auto* button = m_BtnClose.get())
        button->onClick().RemoveListener(static_cast<UIWindow*>(this), &UIWindow::Close);
    if (auto* button = m_BtnCancel.get())
        button->onClick().RemoveListener(this, &UISettings::OnCancelClickHandler);
    if (auto* button = m_BtnConfirm.get())
        button->onClick().RemoveListener(this, &UISettings::OnConfirmClickHandler);
    if (auto* button = m_BtnshowFPS.get()) button->onClick().RemoveListener(this, &UISettings::OnShowFPS);
}

void UISettings::OnRefresh(const Args& args) {
    UIWindow::OnRefresh(args);
    UpdateSetting();
}

void UISettings::OnDestroy() {
    // Pending changes live in the shared SettingManager and would outlast the window, so they are
    // cleared as it goes.
    SettingManager::Instance().Clear();
    UIWindow::OnDestroy();
}

// The toggles raise their change only when the value differs, so the switch pictures follow them.
void UISettings::UpdateSetting() {
    const SettingManager& settings = SettingManager::Instance();
    if (auto* toggle = m_ToggleMusic.get()) toggle->setIsOn(settings.music());
    if (auto* toggle = m_ToggleSound.get()) toggle->setIsOn(settings.sound());
    // Needed although the handlers call it too: when both toggles already hold the right value no
    // handler runs, and the buttons would keep their old state.
    UpdateDirty();
}

void UISettings::UpdateDirty() {
    const bool dirty = SettingManager::Instance().isDirty();
    if (auto* button = m_BtnCancel.get()) button->setInteractable(dirty);
    if (auto* button = m_BtnConfirm.get()) button->setInteractable(dirty);
}

// Switching off gives value false: the on picture hides, the off picture shows, and false waits in
// SettingManager until OnConfirmClickHandler saves it. The setter must run before UpdateDirty,
// which reads the dirty state back.
void UISettings::OnMusicChangeHandler(bool value, int index) {
    (void)index;
    layout_part::SetShown(m_MusicOn, value);
    layout_part::SetShown(m_MusicOff, !value);
    SettingManager::Instance().setMusic(value);
    UpdateDirty();
}

void UISettings::OnSoundChangeHandler(bool value, int index) {
    (void)index;
    layout_part::SetShown(m_SoundOn, value);
    layout_part::SetShown(m_SoundOff, !value);
    SettingManager::Instance().setSound(value);
    UpdateDirty();
}

void UISettings::OnCancelClickHandler() {
    // Clearing comes first, as UpdateSetting reads the values from SettingManager; in the other
    // order the toggles would keep showing the dropped choice.
    SettingManager::Instance().Clear();
    UpdateSetting();
}

void UISettings::OnConfirmClickHandler() {
    SettingManager::Instance().Save();
    UpdateSetting();
}

void UISettings::OnShowFPS() {
    // Flips a static flag outside SettingManager, so it needs no confirm and cancel does not undo
    // it.
    ShowFpsInfo::m_show = !ShowFpsInfo::m_show;
}
