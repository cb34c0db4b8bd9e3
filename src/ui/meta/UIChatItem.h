#pragma once

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/pool/IPoolObjective.h"
#include "net/proto/Data.pb.h"

class UIWidget;

// A contact row of the chat panels, a pooled plain object over an instance of its layout: picture, name,
// level, a toggle that selects the contact and a button that visits the contact's home.
class UIChatItem : public IPoolObjective {
public:
    using Handler = std::function<void(UIChatItem&)>;
    static constexpr int kPoolSize = 10;
    static constexpr const char* Path = "window/chat/uichatfrienditem.ui";

    static std::shared_ptr<UIChatItem> Create();
    static void Recycle(const std::shared_ptr<UIChatItem>& item);
    // Loads a row instance for `owner`; a row that arrives after its owner was destroyed is not made.
    static void LoadRow(std::weak_ptr<UIWidget> owner,
                        std::function<void(UIWidget&, engine::GameObject&)> loaded);

    void Init(engine::GameObject& row, Handler selectHandler);
    void SetVO(const proto::BaseFrdInfo& info, bool world);
    void SetGroup(engine::ui::ToggleGroup* group);
    void Select();
    int64_t uuid() const { return m_Info.uuid(); }
    void Reset() override;

    engine::GameObject* row() const { return m_Row.get(); }
    engine::ui::Text* nameText() const { return m_NameTxt.get(); }
    engine::ui::Button* visitButton() const { return m_Btn.get(); }
    engine::ui::Toggle* toggle() const { return m_Toggle.get(); }

    Handler onSelect;
    Handler onVisit;

private:
    void OnClick();
    void OnValueChanged(bool on);

    engine::Ref<engine::ui::Image> m_HeadImg;
    engine::Ref<engine::ui::Text> m_NameTxt;
    engine::Ref<engine::ui::Text> m_LevelTxt;
    engine::Ref<engine::ui::Toggle> m_Toggle;
    engine::Ref<engine::ui::Button> m_Btn;
    engine::Ref<engine::GameObject> m_Row;
    proto::BaseFrdInfo m_Info;
};
