#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIWidget.h"

// One material cell of the blueprint window: the material's picture and "held/needed", or the empty look.
// Each setter ignores the value it already holds; what is set before the cell is ready is drawn once it is.
class UIMaterial : public UIWidget {
public:
    explicit UIMaterial(engine::Transform* transform) : UIWidget(transform) {}
    explicit UIMaterial(std::string path) : UIWidget(std::move(path)) {}

    const std::string& icon() const { return m_Icon; }
    void setIcon(const std::string& value);
    const std::string& number() const { return m_Number; }
    void setNumber(const std::string& value);
    bool empty() const { return m_Empty; }
    void setEmpty(bool value);

protected:
    void OnInit() override;

private:
    void ApplyIcon();
    void ApplyNumber();
    void ApplyEmpty();

    engine::Ref<engine::GameObject> m_GOShow;
    engine::Ref<engine::GameObject> m_GOEmpty;
    engine::Ref<engine::ui::Image> m_ImgIcon;
    engine::Ref<engine::ui::Text> m_TxtNumber;
    std::string m_Icon;
    std::string m_Number;
    bool m_Empty = true;
};
