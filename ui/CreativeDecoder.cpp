/*
 * Runs decode jobs one at a time on a background thread and holds each result until its ticket is
 * redeemed. Queue adds a job under mutex_ and wakes Work, which runs it with the lock released and
 * files the result in done_ for Take to hand over or Forget to discard. The mutex guards the
 * queue, the results, the ticket counter and the running and stopping marks; the decoding
 * functions touch none of these. In the web build Queue runs the job itself before it returns.
 */
#include "ui/CreativeDecoder.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/media/ImageDecoder.h"
#include "engine/media/VideoModule.h"
#include "services/PromotionCache.h"

namespace {

// Box filter to fit `side`: every source pixel counts once, so a downscaled picture keeps its
// look instead of aliasing.
engine::DecodedImage FitInto(engine::DecodedImage image, int side) {
    const int larger = std::max(image.width, image.height);
    // Small pictures pass through unchanged; nothing is ever enlarged.
    if (larger <= side) return image;
    // The longer side becomes `side` and the other follows: 1024x512 at 256 gives 256x128. For
    // 1000x2 the height would come to 0, and the max makes it 1.
    const int w = std::max(1, image.width * side / larger);
    const int h = std::max(1, image.height * side / larger);
    engine::DecodedImage out;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        // Each block ends where the next begins, so no row is skipped or counted twice. Going from
        // 300 rows to 256, output row 0 takes source row 0, while output row 5 takes rows 5 and 6.
        // The max guarantees at least one row, which keeps the divisor below above zero.
        const int y0 = y * image.height / h, y1 = std::max(y0 + 1, (y + 1) * image.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * image.width / w, x1 = std::max(x0 + 1, (x + 1) * image.width / w);
            // Wide enough for the largest accepted picture: even 1024x1024 pixels of 255 in a
            // single block add up to about 267 million.
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const std::size_t at = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.width) +
                                            static_cast<std::size_t>(sx)) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += image.rgba[at + static_cast<std::size_t>(c)];
                }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            for (int c = 0; c < 4; ++c) out.rgba[to + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / count);
        }
    }
    return out;
}

}  // namespace

// Limits not set here keep the video decoder's defaults. They apply to cached files as well as to
// fresh downloads.
engine::VideoDecoder::Limits CreativeDecoder::VideoLimits() {
    engine::VideoDecoder::Limits limits;
    limits.maxSourceSide = kMaxVideoSide;
    limits.maxFileBytes = kMaxVideoBytes;
    return limits;
}

CreativeDecoder::CreativeDecoder() = default;

// Waiting jobs are dropped, but one under way is finished, as join waits for it. The lock must be
// released before the join, because the worker needs it again after Run. With no job ever queued
// there is no thread to join.
CreativeDecoder::~CreativeDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

CreativeDecoder& CreativeDecoder::Shared() {
    static CreativeDecoder shared;
    return shared;
}

CreativeDecoder::Ticket CreativeDecoder::QueuePicture(std::string& bytes, const std::filesystem::path& keepAs) {
    return Queue(Kind::Picture, &bytes, keepAs);
}

CreativeDecoder::Ticket CreativeDecoder::QueueVideoBytes(std::string& bytes, const std::filesystem::path& keepAs) {
    return Queue(Kind::VideoBytes, &bytes, keepAs);
}

CreativeDecoder::Ticket CreativeDecoder::QueuePictureFile(const std::filesystem::path& file) {
    return Queue(Kind::PictureFile, nullptr, file);
}

CreativeDecoder::Ticket CreativeDecoder::QueueVideo(const std::filesystem::path& file) {
    return Queue(Kind::Video, nullptr, file);
}

CreativeDecoder::Ticket CreativeDecoder::Queue(Kind kind, std::string* bytes, const std::filesystem::path& file) {
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        // Checked before the bytes are moved, which is what leaves them with the caller on a
        // refusal. With one job running and four waiting, the next request gets 0.
        if (stopping_ || queue_.size() >= kMaxQueued) return 0;
        Job& job = queue_.emplace_back();
        // Tickets count up from 1, so 0 is free to mean "refused" here and "nothing running" in
        // running_.
        ticket = job.ticket = next_++;
        job.kind = kind;
        if (bytes) job.bytes = std::move(*bytes);
        job.file = file;
#ifdef __EMSCRIPTEN__
        // The web version has no threads: the job is done here, and its result taken up at the
        // same fixed point of a frame as the worker's would be.
        Job now = std::move(queue_.back());
        queue_.pop_back();
        // Run takes no lock of its own, so calling it while mutex_ is held cannot deadlock.
        done_[ticket] = Run(now);
        return ticket;
#else
        // Started by the first job. The new thread waits for mutex_ until this block ends and then
        // finds the job in the queue, even if it misses the notify.
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
#endif
    }
    wake_.notify_one();
    return ticket;
}

// An unknown ticket gives nullopt just as an unfinished one does, so polling a ticket already
// taken or forgotten would never end.
std::optional<CreativeDecoder::Result> CreativeDecoder::Take(Ticket ticket) {
    std::lock_guard lock(mutex_);
    const auto it = done_.find(ticket);
    if (it == done_.end()) return std::nullopt;
    Result result = std::move(it->second);
    done_.erase(it);
    return result;
}

// A live ticket is in one of three places: waiting, finished or running. A running job is not
// interrupted, so it may still write its cache file.
void CreativeDecoder::Forget(Ticket ticket) {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [ticket](const Job& job) { return job.ticket == ticket; });
    done_.erase(ticket);
    if (running_ == ticket) running_ = 0;  // its result is dropped when it comes
}

void CreativeDecoder::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void CreativeDecoder::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested before the queue is touched, so a shutdown wins over waiting jobs.
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released: a job is then always either in the queue or marked as
        // running when Forget looks for it.
        running_ = job.ticket;
        // Decoding without the lock lets the tiles queue, take and forget during a frame without
        // waiting for the job to end.
        lock.unlock();
        Result result = Run(job);
        job = Job();  // the bytes go with the worker's hands, not with the next wait
        lock.lock();
        // Forget() while it ran cleared running_: nobody takes it then.
        if (running_ != 0) done_[running_] = std::move(result);
        running_ = 0;
        if (queue_.empty()) idle_.notify_all();
    }
}

CreativeDecoder::Result CreativeDecoder::Run(const Job& job) {
    switch (job.kind) {
        case Kind::PictureFile: return DecodePictureFile(job.file);
        case Kind::Video: return DecodeVideo(job.file);
        case Kind::Picture: {
            Result result = DecodePicture(job.bytes);
            // Written after the decode, so bytes that are no picture stay out of the cache. The
            // file gets the original bytes, not the scaled image, and a failed write leaves ok
            // true with kept false.
            if (result.ok && !job.file.empty())
                result.kept = PromotionCache::Write(job.file, job.bytes, &result.keepError);
            return result;
        }
        case Kind::VideoBytes: {
            Result result;
            // The other order from a picture: the video decoder reads from a file, so the bytes
            // have to be on disk first, and a failed write ends the job.
            if (!PromotionCache::Write(job.file, job.bytes, &result.keepError)) {
                result.error = "not kept: " + result.keepError;
                return result;
            }
            result = DecodeVideo(job.file);
            result.kept = result.ok;
            // Takes back the file written above, so a video that does not decode leaves nothing in
            // the cache.
            if (!result.ok) {
                std::error_code ec;
                std::filesystem::remove(job.file, ec);
            }
            return result;
        }
    }
    return {};
}

// Refuses a picture with a side above kMaxPictureSide, then shrinks what is accepted: 800x600
// comes back as 256x192. The span only views the string's bytes, without a copy.
CreativeDecoder::Result CreativeDecoder::DecodePicture(const std::string& bytes) {
    Result result;
    std::optional<engine::DecodedImage> image = engine::ImageDecoder::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), kMaxPictureSide, &result.error);
    if (!image) return result;
    result.frames.push_back(FitInto(std::move(*image), kShownSide));
    result.ok = true;
    return result;
}

CreativeDecoder::Result CreativeDecoder::DecodePictureFile(const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = PromotionCache::Read(file);
    if (!bytes) {
        Result result;
        result.error = "unreadable file";
        return result;
    }
    return DecodePicture(std::string(bytes->begin(), bytes->end()));
}

// Frames are passed on as the video decoder gives them, without FitInto. On failure the result
// holds just the error, with ok still false.
CreativeDecoder::Result CreativeDecoder::DecodeVideo(const std::filesystem::path& file) {
    Result result;
    std::optional<engine::DecodedVideo> video = engine::VideoModule::Decode(file, VideoLimits(), &result.error);
    if (!video) return result;
    result.frames = std::move(video->frames);
    result.secondsPerFrame = video->secondsPerFrame;
    result.ok = true;
    return result;
}
