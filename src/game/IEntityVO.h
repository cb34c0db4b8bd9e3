#pragma once

#include <cstdint>
#include <string>

// The value object of a scene entity: who it is, which model to load, which minimap icons to show.
class IEntityVO {
public:
    virtual ~IEntityVO() = default;

    virtual int64_t uuid() const = 0;
    virtual int32_t id() const = 0;
    virtual std::string path() const = 0;
    virtual std::string name() const = 0;
    virtual std::string minimapicon() const = 0;
    virtual std::string minimapdeadicon() const = 0;
    virtual std::string minimapspecial() const = 0;
    virtual void Destroy() = 0;
};
