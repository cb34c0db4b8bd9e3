#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/gameplay/UIItem.h"

// The product slot of a station: an item slot with the time left written under its progress bar.
class UIProductItem : public UIItem {
public:
    explicit UIProductItem(engine::Transform* transform) : UIItem(transform) {}

    const std::string& time() const { return m_Time; }
    void setTime(const std::string& value);
    void Clear() override;

protected:
    void OnInit() override;

private:
    engine::Ref<engine::ui::Text> m_TimeTxt;
    std::string m_Time;
};
