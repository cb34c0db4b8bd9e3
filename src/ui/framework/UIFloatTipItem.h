#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "ui/framework/UIWidget.h"

// One floating tip: a rich text "text" centred in its own rect, which grows to the text's height.
class UIFloatTipItem : public UIWidget {
public:
    explicit UIFloatTipItem(std::string path) : UIWidget(std::move(path)) {}
    int poolSize() const override { return 4; }

    engine::ui::Text* content() const { return m_Content.get(); }

protected:
    void OnInit() override;
    void OnRefresh(const Args& args) override;

private:
    engine::Ref<engine::ui::Text> m_Content;
};
