#include "ui/AppInfoItem.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/media/DecodedVideo.h"
#include "engine/media/ImageDecoder.h"
#include "engine/media/VideoModule.h"
#include "engine/storage/Prefs.h"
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
    return "?";
}

PromotionCache Cache() { return PromotionCache(engine::Prefs::DataFolder()); }

std::shared_ptr<const engine::Texture> ToTexture(const std::string& name, engine::DecodedImage image) {
    return engine::Texture::FromPixels(name, image.width, image.height, std::move(image.rgba));
}

void RemoveFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

void AppInfoItem::Awake() { UiHelper::Hook(btnOpen, [this] { OnOpenButtonClick(); }); }

void AppInfoItem::OnEnable() { LoadData(); }

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type) {
    // A reshuffle that deals a tile the app it shows keeps it playing rather than loading and
    // decoding it again.
    if (nowState == State::Playing && config && config->PackageName == info.PackageName && config->Id == info.Id &&
        config->Version == info.Version && config->Creative == info.Creative && config->Type == info.Type) {
        config = info;
        typeMoreGamePanel = type;
        return;
    }
    ++load_;
    nowState = State::None;
    config = info;
    if (engine::GameObject* content = gAds.Get()) content->SetActive(false);
    if (engine::Text* name = Name.Get()) name->text = info.Name;
    if (engine::Text* des = Des.Get()) des->text = info.Description;
    UiHelper::SetShown(Name.Get(), false);
    UiHelper::SetShown(Des.Get(), false);
    UiHelper::SetShown(Icon.Get(), false);
    typeMoreGamePanel = type;
    frames_.clear();
    frame_ = 0;
    frameTime_ = 0.0f;
    LoadData();
}

void AppInfoItem::LoadData() {
    if (!config || nowState != State::None || !gameObject().activeInHierarchy()) return;
    switch (config->Type) {
        case CreativeType::Video: PlayVideo(); return;
        case CreativeType::Image: LoadImage(); return;
        case CreativeType::Gif: return;
    }
}

void AppInfoItem::LoadImage() {
    if (!config || nowState != State::None) return;
    nowState = State::Loading;
    const std::optional<std::filesystem::path> path = Cache().ImagePath(*config);
    if (!path) return engine::Log::Error("AppInfoItem: no cache file for \"" + config->PackageName + "\"");
    std::error_code ec;
    if (std::filesystem::exists(*path, ec) && PromotionCache::CachedVersion(config->PackageName) == config->Version) {
        std::string error = "unreadable file";
        const auto bytes = PromotionCache::Read(*path);
        std::optional<engine::DecodedImage> image = bytes ? engine::ImageDecoder::Decode(*bytes, &error) : std::nullopt;
        if (!image) {
            // A damaged cache file is downloaded again by the next LoadInfo.
            RemoveFile(*path);
            return engine::Log::Error("cache load error.\n" + error);
        }
        engine::Log::Debug("use file from cache");
        return OnLoadImageComplete(ToTexture(config->PackageName, std::move(*image)));
    }
    engine::Log::Debug(std::string("nowState ") + StateName(nowState));
    if (config->Creative.empty()) return engine::Log::Error("URL is nothing.");
    PromotionDownloader* downloader = PromotionDownloader::Current();
    if (!downloader) {
        nowState = State::None;
        return;
    }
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
    std::string error;
    std::optional<engine::DecodedImage> image = engine::ImageDecoder::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(result.body.data()), result.body.size()), &error);
    if (!image) {
        // Dropped: neither shown nor kept; the tile waits for its next app.
        return engine::Log::Warning("AppInfoItem: the picture of \"" + config->PackageName + "\" is dropped: " + error);
    }
    engine::Log::Debug("use file from url");
    OnLoadImageComplete(ToTexture(config->PackageName, std::move(*image)));
    const std::optional<std::filesystem::path> path = Cache().ImagePath(*config);
    if (!path || !PromotionCache::Write(*path, result.body, &error))
        return engine::Log::Error("File write error " + error);
    PromotionCache::SetCachedVersion(config->PackageName, config->Version);
}

void AppInfoItem::OnLoadImageComplete(std::shared_ptr<const engine::Texture> texture) {
    frames_.assign(1, std::move(texture));
    ShowContent();
}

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
        if (version == config->Version) {
            engine::Log::Debug("Use cache file " + path->string());
            ShowCachedVideo(path->string());
            return;
        }
    }
    if (config->Creative.empty()) return engine::Log::Error("URL is nothing.");
    PromotionDownloader* downloader = PromotionDownloader::Current();
    if (!downloader) return;
    engine::Log::Debug("load new file " + config->Creative);
    downloader->Get(config->Creative, videoLimits,
                    [self = engine::Handle<AppInfoItem>(this), load = load_](const PromotionDownloader::Result& result) {
                        if (self && self->load_ == load) self->OnVideoDownloaded(result);
                    });
}

void AppInfoItem::ShowPictureInstead() {
    PromotionDownloader* downloader = PromotionDownloader::Current();
    if (config->Icon.empty() || !downloader) return ShowContent();
    downloader->Get(config->Icon, pictureLimits,
                    [self = engine::Handle<AppInfoItem>(this), load = load_](const PromotionDownloader::Result& result) {
                        if (!self || self->load_ != load) return;
                        std::string error = result.error;
                        std::optional<engine::DecodedImage> image =
                            result.ok ? engine::ImageDecoder::Decode(std::span(reinterpret_cast<const std::uint8_t*>(result.body.data()),
                                                                               result.body.size()),
                                                                     &error)
                                      : std::nullopt;
                        if (!image) {
                            engine::Log::Warning("AppInfoItem: the picture of \"" + self->config->PackageName + "\" is dropped: " + error);
                            return self->ShowContent();
                        }
                        self->OnLoadImageComplete(ToTexture(self->config->PackageName, std::move(*image)));
                    });
}

void AppInfoItem::OnVideoDownloaded(const PromotionDownloader::Result& result) {
    if (!result.ok) return engine::Log::Error("File load error.\n" + result.error);
    const std::optional<std::filesystem::path> path = Cache().VideoPath(*config);
    std::string error;
    if (!path || !PromotionCache::Write(*path, result.body, &error)) return engine::Log::Error("File write error " + error);
    engine::Log::Debug("Save new file " + path->string());
    // Only a video that decodes is kept, with its version.
    if (ShowCachedVideo(path->string())) PromotionCache::SetCachedVersion(config->PackageName, config->Version);
}

bool AppInfoItem::ShowCachedVideo(const std::string& path) {
    std::string error;
    std::optional<engine::DecodedVideo> video = engine::VideoModule::Decode(path, &error);
    if (!video) {
        RemoveFile(path);
        engine::Log::Warning("AppInfoItem: the video of \"" + config->PackageName + "\" is dropped: " + error);
        return false;
    }
    OnVideoReady(std::move(*video));
    return true;
}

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
    if (nowState != State::Playing || frames_.size() < 2) return;
    frameTime_ += engine::Time::unscaledDeltaTime;
    if (frameTime_ < secondsPerFrame_) return;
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
    const std::string url = config->Url + "&c=" + packageId + "&af_adset=" + std::string(ToString(typeMoreGamePanel)) +
                            "&af_ad=" + std::string(ToString(config->Type));
    if (!ExternalLink::Open(url)) engine::Log::Debug("cannot open " + url + " không có package name làm ơn điền vào");
}
