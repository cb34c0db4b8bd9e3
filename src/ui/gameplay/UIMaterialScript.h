/*
 * Declares a component that remembers its icon path but leaves the count text in the label.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One cell of a recipe row: an item picture and a count.
class UIMaterialScript : public engine::Component {
public:
    // The copy starts unbound and with no icon, so it finds the children of its own object instead
    // of sharing this one's references.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIMaterialScript>(); }

    const std::string& icon() const { return m_Icon; }
    void setIcon(const std::string& value);
    std::string count() const;
    void setCount(const std::string& value);

protected:
    void Awake() override { Bind(); }

private:
    void Bind();

    bool m_Bound = false;
    std::string m_Icon;
    engine::Ref<engine::ui::Image> m_Image;
    engine::Ref<engine::ui::Text> m_Text;
};
