#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

// A picture asset as materials and sprites refer to it: its name, the file the drawing client
// loads it from (or the pixels it holds), and its size in pixels. Shared between users through
// shared_ptr; its picture never changes once made.
class Texture {
public:
    explicit Texture(std::string name, std::string path = {}, int width = 0, int height = 0)
        : name_(std::move(name)), path_(std::move(path)), width_(width), height_(height) {}

    // A picture made in memory (a download, a video frame): RGBA, 8 bits a channel, rows from
    // the top, width × height × 4 bytes (null when that does not hold).
    static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba) {
        if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
            return nullptr;
        auto texture = std::make_shared<Texture>(std::move(name), std::string(), width, height);
        texture->pixels_ = std::move(rgba);
        return texture;
    }
    // The pixels of a texture made in memory; empty for one read from its file.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // A number no other texture of this run had: a drawing client that keeps what it made of a
    // texture by its address knows a new texture born at the address of a freed one.
    std::uint64_t serial() const { return serial_; }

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
    static std::uint64_t NextSerial() {
        static std::uint64_t last = 0;
        return ++last;
    }

    std::string name_;
    std::string path_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t serial_ = NextSerial();
    int width_;
    int height_;
};

}  // namespace engine
