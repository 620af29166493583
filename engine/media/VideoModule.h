#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/DecodedVideo.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

// The video decoder lives in a module of its own (libiconrush-video.so, with FFmpeg's libraries
// behind it), opened the first time a video is decoded: a program that never shows one never
// loads those libraries, and starts that much sooner. Without the module, decoding answers
// nullopt and available() is false (the log says so once), so callers show something else.
class VideoModule {
public:
    // Looks for the module in each folder in turn.
    explicit VideoModule(std::vector<std::filesystem::path> folders);
    ~VideoModule();
    VideoModule(const VideoModule&) = delete;
    VideoModule& operator=(const VideoModule&) = delete;

    // The program's own: next to the executable, then where the package installs it.
    static VideoModule& Shared();
    static std::optional<DecodedVideo> Decode(const std::filesystem::path& file, std::string* error);
    static std::optional<DecodedVideo> Decode(const std::filesystem::path& file, const VideoDecoder::Limits& limits,
                                              std::string* error);

    // Opens the module if that has not been tried yet; true when it is there.
    bool available();
    std::optional<DecodedVideo> Run(const std::filesystem::path& file, const VideoDecoder::Limits& limits,
                                    std::string* error);

    static constexpr const char* kFileName = "libiconrush-video.so";

private:
    using DecodeEntry = bool (*)(const char* file, const VideoDecoder::Limits* limits, DecodedVideo* out,
                                 std::string* error);

    std::vector<std::filesystem::path> folders_;
    bool tried_ = false;
    void* handle_ = nullptr;
    DecodeEntry decode_ = nullptr;
    std::string missing_;  // why the module is not there
};

}  // namespace engine
