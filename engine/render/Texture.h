#pragma once
#include <string>

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

// A picture asset as materials and sprites refer to it: its name, the file the drawing client
// loads it from, and its size in pixels. Shared between users through shared_ptr.
class Texture {
public:
    explicit Texture(std::string name, std::string path = {}, int width = 0, int height = 0)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The loader sets the size once it has read the file.
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // A texture cameras draw into (RenderTexture) rather than a picture file.
    bool isRenderTarget() const { return renderTarget_; }

protected:
    bool renderTarget_ = false;

private:
    std::string name_;
    std::string path_;
    int width_;
    int height_;
};

}  // namespace engine
