#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {

// Base of everything a bundle or the built-in resources hand out: text, pictures, layouts, clips.
class Asset : public Object {
public:
    const std::string& name() const { return name_; }

protected:
    explicit Asset(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

}  // namespace engine
