#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/DecodedImage.h"
#include "engine/media/VideoDecoder.h"

// Decodes the cross-promotion's creatives (downloaded or cached pictures and videos) on a
// worker thread of its own: a 4096-pixel picture takes half a second to decode, and no frame
// may wait for that. Jobs wait in a short queue (a full queue refuses more, and the tile asks
// again at a later frame); each tile takes its result at its own Update, a fixed point of the
// frame, so the worker never touches the game's objects, events or random draws. Pictures come
// back scaled to fit kShownSide, so handing one to the renderer costs no more than a video's
// frame.
class CreativeDecoder {
public:
    // Larger creatives are refused, not decoded.
    static constexpr int kMaxPictureSide = 1024;
    static constexpr int kMaxVideoSide = 640;
    static constexpr std::uintmax_t kMaxVideoBytes = 8u << 20;
    // Pictures are scaled down to fit this square (a tile shows far less).
    static constexpr int kShownSide = 256;
    // Jobs waiting at most (the one under way not counted).
    static constexpr std::size_t kMaxQueued = 4;

    // The video decoder's limits for a creative.
    static engine::VideoDecoder::Limits VideoLimits();

    struct Result {
        bool ok = false;
        std::string error;                         // when not ok
        std::vector<engine::DecodedImage> frames;  // a picture: one
        float secondsPerFrame = 0.04f;
        bool kept = false;      // written to the job's cache file
        std::string keepError;  // why it could not be, when it should have been
    };
    using Ticket = std::uint64_t;

    CreativeDecoder();
    ~CreativeDecoder();
    CreativeDecoder(const CreativeDecoder&) = delete;
    CreativeDecoder& operator=(const CreativeDecoder&) = delete;

    // The decoder the tiles share; its worker starts with the first job and stops at exit.
    static CreativeDecoder& Shared();

    // Queues a picture's bytes (kept in `keepAs` once they decode, when one is given), a
    // picture file, a video file, or a downloaded video's bytes (written to `keepAs` and decoded
    // from there; removed again when they do not decode). The worker reads and writes the
    // files, so a frame never waits for the disk either. 0 when the queue is full: `bytes`
    // are then left as they were (taken, without a copy, when queued).
    Ticket QueuePicture(std::string& bytes, const std::filesystem::path& keepAs = {});
    Ticket QueuePictureFile(const std::filesystem::path& file);
    Ticket QueueVideo(const std::filesystem::path& file);
    Ticket QueueVideoBytes(std::string& bytes, const std::filesystem::path& keepAs);
    // The job's result once it has finished (handed over once); nullopt while under way.
    std::optional<Result> Take(Ticket ticket);
    // The result of `ticket` is not wanted any more: a waiting job is dropped, a finished one freed.
    void Forget(Ticket ticket);
    // Blocks until every queued job has finished (tests and tools, never a frame).
    void WaitIdle();

    // The decoding itself, on the calling thread (the worker's, fuzzers').
    static Result DecodePicture(const std::string& bytes);
    static Result DecodePictureFile(const std::filesystem::path& file);
    static Result DecodeVideo(const std::filesystem::path& file);

private:
    enum class Kind { Picture, PictureFile, Video, VideoBytes };
    struct Job {
        Ticket ticket = 0;
        Kind kind = Kind::Picture;
        std::string bytes;
        std::filesystem::path file;  // to read, or (with bytes) to keep them in
    };
    static Result Run(const Job& job);
    Ticket Queue(Kind kind, std::string* bytes, const std::filesystem::path& file);
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::map<Ticket, Result> done_;
    Ticket next_ = 1;
    Ticket running_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};
