#pragma once

#include <memory>

#include "config/CharacterDD.h"
#include "game/EntityVO.h"

// The abstract record of a fighter over EntityVO: its character row, health changes and death.
class CharacterVO : public EntityVO {
public:
    const std::shared_ptr<const CharacterDD>& data() const { return m_Data; }
    void setData(std::shared_ptr<const CharacterDD> value) { m_Data = std::move(value); }
    virtual void AddHealth(int value) = 0;
    virtual bool isDead() const = 0;

protected:
    CharacterVO() = default;

private:
    std::shared_ptr<const CharacterDD> m_Data;
};
