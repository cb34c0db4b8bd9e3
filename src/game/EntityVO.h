#pragma once

#include <cstdint>
#include <string>

#include "game/IEntityVO.h"

// The base of scene records: plain fields behind virtual getters and setters, which records over a wire
// record override. Destroy does nothing here; records that hold something override it.
class EntityVO : public IEntityVO {
public:
    int64_t uuid() const override { return m_Uuid; }
    virtual void setUuid(int64_t value) { m_Uuid = value; }
    int32_t id() const override { return m_Id; }
    virtual void setId(int32_t value) { m_Id = value; }
    std::string path() const override { return m_Path; }
    virtual void setPath(std::string value) { m_Path = std::move(value); }
    std::string name() const override { return m_Name; }
    virtual void setName(std::string value) { m_Name = std::move(value); }
    std::string minimapicon() const override { return m_Minimapicon; }
    virtual void setMinimapicon(std::string value) { m_Minimapicon = std::move(value); }
    std::string minimapdeadicon() const override { return m_Minimapdeadicon; }
    virtual void setMinimapdeadicon(std::string value) { m_Minimapdeadicon = std::move(value); }
    std::string minimapspecial() const override { return m_Minimapspecial; }
    virtual void setMinimapspecial(std::string value) { m_Minimapspecial = std::move(value); }
    void Destroy() override {}

protected:
    EntityVO() = default;

private:
    int64_t m_Uuid = 0;
    int32_t m_Id = 0;
    std::string m_Path;
    std::string m_Name;
    std::string m_Minimapicon;
    std::string m_Minimapdeadicon;
    std::string m_Minimapspecial;
};
