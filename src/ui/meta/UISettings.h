#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "ui/framework/SmartButton.h"
#include "ui/framework/SmartDropdown.h"
#include "ui/framework/SmartToggle.h"
#include "ui/framework/UIWindow.h"

// The settings dialog on the Sub layer: music and sound switch at once and are stored only on confirm, a
// language list of one entry, and the frame-rate overlay switch. Closing without confirming drops the
// pending changes.
class UISettings : public UIWindow {
public:
    explicit UISettings(std::string path) : UIWindow(std::move(path)) {}

    UILayer layer() const override { return UILayer::Sub; }

    SmartToggle* musicToggle() const { return m_ToggleMusic.get(); }
    SmartToggle* soundToggle() const { return m_ToggleSound.get(); }
    SmartButton* cancelButton() const { return m_BtnCancel.get(); }
    SmartButton* confirmButton() const { return m_BtnConfirm.get(); }

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnRefresh(const Args& args) override;
    void OnDestroy() override;

private:
    void UpdateSetting();
    void UpdateDirty();
    void OnMusicChangeHandler(bool value, int index);
    void OnSoundChangeHandler(bool value, int index);
    void OnCancelClickHandler();
    void OnConfirmClickHandler();
    void OnShowFPS();
    void SetLabel(const char* path, const char* key);

    engine::Ref<SmartDropdown> m_Dropdown;
    engine::Ref<SmartToggle> m_ToggleMusic;
    engine::Ref<engine::GameObject> m_MusicOn;
    engine::Ref<engine::GameObject> m_MusicOff;
    engine::Ref<SmartToggle> m_ToggleSound;
    engine::Ref<engine::GameObject> m_SoundOn;
    engine::Ref<engine::GameObject> m_SoundOff;
    engine::Ref<engine::ui::Button> m_BtnClose;
    engine::Ref<SmartButton> m_BtnCancel;
    engine::Ref<SmartButton> m_BtnConfirm;
    engine::Ref<SmartButton> m_BtnshowFPS;
};
