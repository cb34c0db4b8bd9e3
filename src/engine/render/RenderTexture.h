#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// A picture a camera draws into instead of the screen (the minimap); a record of its size.
class RenderTexture : public Asset {
public:
    RenderTexture(int width, int height, int depth = 24, std::string name = "RenderTexture")
        : Asset(std::move(name)),
          width_(width > 0 ? width : 1),
          height_(height > 0 ? height : 1),
          depth_(depth) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool IsCreated() const { return created_; }
    bool Create() { return created_ = true; }
    void Release() { created_ = false; }

    // Where drawing goes outside a camera's own render; null for the screen.
    static const std::shared_ptr<RenderTexture>& active() { return Active(); }
    static void setActive(std::shared_ptr<RenderTexture> texture) { Active() = std::move(texture); }

private:
    static std::shared_ptr<RenderTexture>& Active() {
        static std::shared_ptr<RenderTexture> active;
        return active;
    }

    int width_;
    int height_;
    int depth_;
    bool created_ = false;
};

}  // namespace engine
