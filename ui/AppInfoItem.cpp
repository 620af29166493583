/*
 * Takes one tile from a promotion record to a picture or looping video on screen, with nowState
 * going from None to Loading to Playing. LoadInfo resets the tile and calls LoadData, which picks
 * a route by creative type; each route tries the cached file first and downloads otherwise. Both
 * end in Decode, which leaves a job with the shared decoder; Update polls for its result and
 * passes it to OnDecoded, which shows the content and updates the cache record. Answers can arrive
 * after the tile has moved on, so downloads are matched by load_ and decodings by ticket_.
 */
#include "ui/AppInfoItem.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/DecodedVideo.h"
#include "engine/media/VideoModule.h"
#include "engine/storage/Prefs.h"
#include "services/CreativeSource.h"
#include "services/ExternalLink.h"
#include "services/PromotionCache.h"
#include "ui/UiHelper.h"

namespace {

const char* StateName(AppInfoItem::State state) {
    switch (state) {
        case AppInfoItem::State::None: return "None";
        case AppInfoItem::State::Loading: return "Loading";
        case AppInfoItem::State::Playing: return "Playing";
    }
    // Reached only by a value outside the enum; without it the function could end with no return
    // value.
    return "?";
}

PromotionCache Cache() { return PromotionCache(engine::Prefs::DataFolder()); }

std::shared_ptr<const engine::Texture> ToTexture(const std::string& name, engine::DecodedImage image) {
    return engine::Texture::FromPixels(name, image.width, image.height, std::move(image.rgba));
}

// The error_code overload reports failure instead of throwing, and the code is ignored: a file
// that is already gone is as good as removed.
void RemoveFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

void AppInfoItem::Awake() { UiHelper::Hook(btnOpen, [this] { OnOpenButtonClick(); }); }

// A LoadInfo on an inactive tile stores the config and leaves the state at None, so the loading
// starts here once the tile is activated. In any other state LoadData returns at once.
void AppInfoItem::OnEnable() { LoadData(); }

// Only the decoding has to be withdrawn. A download still under way finds its Handle empty when it
// answers and does nothing.
void AppInfoItem::OnDestroy() { StopDecoding(); }

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type) {
    // A reshuffle that deals a tile the app it shows keeps it playing rather than loading and
    // decoding it again.
    if (nowState == State::Playing && config && config->PackageName == info.PackageName && config->Id == info.Id &&
        config->Version == info.Version && config->Creative == info.Creative && config->Type == info.Type) {
        // The config is replaced even though the creative is kept: OnOpenButtonClick builds the
        // link from config->Url and the panel type at the moment of the tap.
        config = info;
        typeMoreGamePanel = type;
        return;
    }
    // Must come before LoadData, whose download callbacks capture the new number. A download
    // started while load_ was 3 is ignored once it is 4. StopDecoding does the same for a decoding
    // under way.
    ++load_;
    StopDecoding();
    // LoadData starts only from None, so without this reset a tile that was loading or playing
    // would never load its new app.
    nowState = State::None;
    config = info;
    if (engine::GameObject* content = gAds.Get()) content->SetActive(false);
    if (engine::Text* name = Name.Get()) name->text = info.Name;
    if (engine::Text* des = Des.Get()) des->text = info.Description;
    UiHelper::SetShown(Name.Get(), false);
    UiHelper::SetShown(Des.Get(), false);
    UiHelper::SetShown(Icon.Get(), false);
    typeMoreGamePanel = type;
    // The old frames go at once: ShowContent reads an empty list as "no picture", so leftovers
    // would show the previous app's image under the new name.
    frames_.clear();
    frame_ = 0;
    frameTime_ = 0.0f;
    LoadData();
}

// Needs a config, an idle state and an active tile; otherwise it does nothing. A Gif leaves the
// state at None and the content hidden.
void AppInfoItem::LoadData() {
    if (!config || nowState != State::None || !gameObject().activeInHierarchy()) return;
    switch (config->Type) {
        case CreativeType::Video: PlayVideo(); return;
        case CreativeType::Image: LoadImage(); return;
        case CreativeType::Gif: return;
    }
}

// Asked before each download, for creatives and icons alike. It only logs and refuses; what the
// tile does next is up to the caller.
bool AppInfoItem::Downloadable(const std::string& url) const {
    if (CreativeSource::IsAllowed(url, allowedHosts)) return true;
    engine::Log::Error("File load error.\nthe creative of \"" + config->PackageName + "\" is on a host the panel does not allow: " +
                       url);
    return false;
}

// The cached file counts only when it exists and its recorded version equals the config's. With
// version 3 recorded and version 4 in the config, the picture is downloaded again.
void AppInfoItem::LoadImage() {
    if (!config || nowState != State::None) return;
    nowState = State::Loading;
    const std::optional<std::filesystem::path> path = Cache().ImagePath(*config);
    if (!path) return engine::Log::Error("AppInfoItem: no cache file for \"" + config->PackageName + "\"");
    std::error_code ec;
    if (std::filesystem::exists(*path, ec) && PromotionCache::CachedVersion(config->PackageName) == config->Version)
        return Decode(Decoding::CachedPicture, {}, *path);
    engine::Log::Debug(std::string("nowState ") + StateName(nowState));
    if (config->Creative.empty()) return engine::Log::Error("URL is nothing.");
    PromotionDownloader* downloader = PromotionDownloader::Current();
    if (!downloader || !Downloadable(config->Creative)) {
        // Back to None, so that the next time the tile is enabled LoadData can try again.
        nowState = State::None;
        return;
    }
    // The answer may come after the tile is destroyed or has been given another app, so the
    // callback holds a Handle rather than a bare pointer, and the load number of this request.
    downloader->Get(config->Creative, pictureLimits,
                    [self = engine::Handle<AppInfoItem>(this), load = load_](const PromotionDownloader::Result& result) {
                        if (self && self->load_ == load) self->OnPictureDownloaded(result);
                    });
}

void AppInfoItem::OnPictureDownloaded(const PromotionDownloader::Result& result) {
    if (!result.ok) {
        engine::Log::Error("File load error.\n" + result.error);
        nowState = State::None;
        return;
    }
    // An empty path tells the decoder to keep nothing. The picture is still decoded and shown;
    // only the caching is lost.
    const std::optional<std::filesystem::path> path = Cache().ImagePath(*config);
    Decode(Decoding::DownloadedPicture, result.body, path.value_or(std::filesystem::path()));
}

// A picture is a list of one frame, which Update leaves alone because it advances only lists of
// two or more.
void AppInfoItem::OnLoadImageComplete(std::shared_ptr<const engine::Texture> texture) {
    frames_.assign(1, std::move(texture));
    ShowContent();
}

// Also the end of the road for a tile without a usable icon: frames_ is then empty, the texture is
// null, and the texts show on their own. The state becomes Playing in that case too.
void AppInfoItem::ShowContent() {
    if (engine::GameObject* content = gAds.Get()) content->SetActive(true);
    UiHelper::SetShown(Des.Get(), true);
    UiHelper::SetShown(Name.Get(), true);
    UiHelper::SetShown(Icon.Get(), true);
    if (engine::RawImage* icon = Icon.Get()) {
        icon->color = engine::Color(1.0f);
        icon->texture = frames_.empty() ? nullptr : frames_.front();
    }
    nowState = State::Playing;
}

void AppInfoItem::PlayVideo() {
    engine::Log::Debug("PlayVideo");
    if (!config || nowState != State::None) {
        return engine::Log::Error(std::string("Already loading. | ") + gameObject().name() + " | " +
                                  (config ? config->PackageName : std::string("no config")));
    }
    // Set before any of the returns below, so a second LoadData cannot start the same work while
    // this one waits for its answer.
    nowState = State::Loading;
    // Without the video decoder installed the tile shows the app's picture (its icon) instead.
    if (!engine::VideoModule::Shared().available()) return ShowPictureInstead();
    const std::optional<std::filesystem::path> path = Cache().VideoPath(*config);
    if (!path) return engine::Log::Error("AppInfoItem: no cache file for \"" + config->PackageName + "\"");
    engine::Log::Debug("LoadVideo " + path->string());
    std::error_code ec;
    if (std::filesystem::exists(*path, ec)) {
        const int version = PromotionCache::CachedVersion(config->PackageName);
        engine::Log::Debug("cache exist Version " + std::to_string(version));
        // Same rule as for pictures: a file recorded under another version is passed over and the
        // creative is fetched again.
        if (version == config->Version) {
            engine::Log::Debug("Use cache file " + path->string());
            return Decode(Decoding::CachedVideo, {}, *path);
        }
    }
    if (config->Creative.empty()) return engine::Log::Error("URL is nothing.");
    PromotionDownloader* downloader = PromotionDownloader::Current();
    if (!downloader || !Downloadable(config->Creative)) return;
    engine::Log::Debug("load new file " + config->Creative);
    downloader->Get(config->Creative, videoLimits,
                    [self = engine::Handle<AppInfoItem>(this), load = load_](const PromotionDownloader::Result& result) {
                        if (self && self->load_ == load) self->OnVideoDownloaded(result);
                    });
}

// Each failure here ends in ShowContent, so the tile appears with its texts even when the icon is
// missing, refused or broken. The icon is decoded with no file to keep it in, because the version
// recorded for a package stands for its creative.
void AppInfoItem::ShowPictureInstead() {
    PromotionDownloader* downloader = PromotionDownloader::Current();
    if (config->Icon.empty() || !downloader || !Downloadable(config->Icon)) return ShowContent();
    downloader->Get(config->Icon, pictureLimits,
                    [self = engine::Handle<AppInfoItem>(this), load = load_](const PromotionDownloader::Result& result) {
                        if (!self || self->load_ != load) return;
                        if (!result.ok) {
                            engine::Log::Warning("AppInfoItem: the picture of \"" + self->config->PackageName +
                                                 "\" is dropped: " + result.error);
                            return self->ShowContent();
                        }
                        self->Decode(Decoding::IconPicture, result.body, {});
                    });
}

void AppInfoItem::OnVideoDownloaded(const PromotionDownloader::Result& result) {
    if (!result.ok) return engine::Log::Error("File load error.\n" + result.error);
    // Unlike a picture, a video cannot do without a path: the decoder writes the bytes to that
    // file and decodes from there.
    const std::optional<std::filesystem::path> path = Cache().VideoPath(*config);
    if (!path) return engine::Log::Error("File write error: no cache file for \"" + config->PackageName + "\"");
    // Written and decoded by the worker; only a video that decodes is kept, with its version.
    Decode(Decoding::DownloadedVideo, result.body, *path);
}

// StopDecoding comes first for two reasons: it withdraws the tile's previous job, so a tile has
// one at most, and it clears the very fields that are filled next.
void AppInfoItem::Decode(Decoding what, std::string bytes, std::filesystem::path file) {
    StopDecoding();
    decoding_ = what;
    decodingBytes_ = std::move(bytes);
    decodingFile_ = std::move(file);
    QueueDecoding();
}

// A full queue gives ticket 0 while decoding_ stays set, which is the sign for Update to ask
// again. The decoder takes decodingBytes_ only when it accepts the job, so a retry still has them.
void AppInfoItem::QueueDecoding() {
    CreativeDecoder& decoder = CreativeDecoder::Shared();
    switch (decoding_) {
        case Decoding::None: return;
        case Decoding::CachedPicture: ticket_ = decoder.QueuePictureFile(decodingFile_); return;
        case Decoding::DownloadedPicture:
        case Decoding::IconPicture: ticket_ = decoder.QueuePicture(decodingBytes_, decodingFile_); return;
        case Decoding::CachedVideo: ticket_ = decoder.QueueVideo(decodingFile_); return;
        case Decoding::DownloadedVideo: ticket_ = decoder.QueueVideoBytes(decodingBytes_, decodingFile_); return;
    }
}

void AppInfoItem::StopDecoding() {
    // Ticket 0 means nothing was queued. After a Take the decoder no longer knows the ticket, and
    // forgetting it changes nothing.
    if (ticket_) CreativeDecoder::Shared().Forget(ticket_);
    ticket_ = 0;
    decoding_ = Decoding::None;
    decodingBytes_.clear();
    decodingFile_.clear();
}

void AppInfoItem::OnDecoded(CreativeDecoder::Result result) {
    // Copied out first, because StopDecoding clears both fields. Clearing them before the result
    // is handled also stops Update from polling a ticket that has been taken.
    const Decoding what = decoding_;
    const std::filesystem::path file = decodingFile_;
    StopDecoding();
    const bool video = what == Decoding::CachedVideo || what == Decoding::DownloadedVideo;
    if (!result.ok) {
        if (what == Decoding::IconPicture) {
            engine::Log::Warning("AppInfoItem: the picture of \"" + config->PackageName + "\" is dropped: " + result.error);
            return ShowContent();
        }
        if (what == Decoding::CachedPicture) {
            // A damaged cache file is downloaded again by the next LoadInfo.
            RemoveFile(file);
            return engine::Log::Error("cache load error.\n" + result.error);
        }
        // A failed result carries keepError only for a downloaded video whose file could not be
        // written: it is decoded from that file, so there is nothing to show.
        if (!result.keepError.empty()) return engine::Log::Error("File write error " + result.keepError);
        // A cached file that no longer decodes is removed so a later load downloads it. For a
        // downloaded video the decoder has already removed the file.
        if (what == Decoding::CachedVideo) RemoveFile(file);
        // Dropped: neither shown nor kept; the tile waits for its next app.
        return engine::Log::Warning("AppInfoItem: the " + std::string(video ? "video" : "picture") + " of \"" +
                                    config->PackageName + "\" is dropped: " + result.error);
    }
    if (video) {
        engine::DecodedVideo decoded;
        decoded.frames = std::move(result.frames);
        decoded.secondsPerFrame = result.secondsPerFrame;
        OnVideoReady(std::move(decoded));
        if (what == Decoding::CachedVideo) return PromotionCache::Touch(file);
        engine::Log::Debug("Save new file " + file.string());
        // Recorded only now that the file is written and has decoded, since PlayVideo relies on
        // this number to reuse the file without a download.
        PromotionCache::SetCachedVersion(config->PackageName, config->Version);
        return Cache().Trim();
    }
    engine::Log::Debug(what == Decoding::CachedPicture ? "use file from cache" : "use file from url");
    OnLoadImageComplete(ToTexture(config->PackageName, std::move(result.frames.front())));
    if (what == Decoding::CachedPicture) return PromotionCache::Touch(file);
    if (what == Decoding::IconPicture) return;  // shown, not kept
    // The picture is already on screen; a failed write costs only the cache entry, and the version
    // stays unrecorded.
    if (!result.kept) return engine::Log::Error("File write error " + result.keepError);
    PromotionCache::SetCachedVersion(config->PackageName, config->Version);
    Cache().Trim();
}

// Makes one texture per frame, named like "package#0", and moves the pixels out of the video. The
// position returns to 0 to match ShowContent, which puts the first frame on show.
void AppInfoItem::OnVideoReady(engine::DecodedVideo video) {
    engine::Log::Debug("OnVideoReady");
    frames_.clear();
    for (std::size_t i = 0; i < video.frames.size(); ++i)
        frames_.push_back(ToTexture(config->PackageName + "#" + std::to_string(i), std::move(video.frames[i])));
    secondsPerFrame_ = video.secondsPerFrame;
    frame_ = 0;
    frameTime_ = 0.0f;
    ShowContent();
}

void AppInfoItem::Update() {
    if (decoding_ != Decoding::None) {
        // A full queue took nothing: asked again now.
        if (!ticket_) QueueDecoding();
        // A ticket gained just above is tried in the same frame: on the web the result is already
        // waiting.
        if (ticket_) {
            if (std::optional<CreativeDecoder::Result> result = CreativeDecoder::Shared().Take(ticket_))
                OnDecoded(std::move(*result));
        }
    }
    if (nowState != State::Playing || frames_.size() < 2) return;
    frameTime_ += engine::Time::unscaledDeltaTime;
    if (frameTime_ < secondsPerFrame_) return;
    // Keeps the remainder so the pace stays even. At 0.04 s a frame, 0.03 + 0.016 = 0.046 shows
    // the next frame and carries 0.006 over. After a 0.5 s hitch 0.49 would be left, more than a
    // whole frame, so the next line drops it. One Update moves on by one frame at most.
    frameTime_ -= secondsPerFrame_;
    if (frameTime_ > secondsPerFrame_) frameTime_ = 0.0f;  // after a long frame, no catching up
    frame_ = (frame_ + 1) % frames_.size();
    if (engine::RawImage* icon = Icon.Get()) icon->texture = frames_[frame_];
}

const engine::Texture* AppInfoItem::ShownTexture() const {
    const engine::RawImage* icon = Icon.Get();
    return icon ? icon->texture.get() : nullptr;
}

void AppInfoItem::OnOpenButtonClick() {
    if (!config) return;
    // The suffix starts with "&", so config->Url has to carry a "?" query already. The panel goes
    // into af_adset and the creative's type into af_ad.
    const std::string url = config->Url + "&c=" + packageId + "&af_adset=" + std::string(ToString(typeMoreGamePanel)) +
                            "&af_ad=" + std::string(ToString(config->Type));
    if (!ExternalLink::Open(url)) engine::Log::Debug("cannot open " + url + " không có package name làm ơn điền vào");
}
