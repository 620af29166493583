#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "services/PromotionConfig.h"
#include "services/PromotionDownloader.h"
#include "services/TypeMoreGamePanel.h"
#include "ui/CreativeDecoder.h"

namespace engine {
struct DecodedVideo;
}

// One tile of the cross-promotion panel: a promoted app's name, description and picture or
// looping video, downloaded once and kept in the cache under the data folder by the
// promotion's version. Tapping it opens the app's store link with tracking parameters.
// Creatives come only from the hosts the panel allows, with no redirect, and are decoded on
// the CreativeDecoder's worker: the tile takes the result at its Update.
class AppInfoItem : public engine::Component {
public:
    enum class State { None = 0, Loading = 1, Playing = 2 };

    // Download limits: slower or longer creatives are cut off and dropped; a redirect (which
    // could lead anywhere) fails the download.
    PromotionDownloader::Limits pictureLimits{4 * 1024 * 1024, 20000, 0};
    PromotionDownloader::Limits videoLimits{8 * 1024 * 1024, 30000, 0};

    // The tile's content, hidden until its creative is shown.
    engine::Handle<engine::GameObject> gAds;
    engine::Handle<engine::RawImage> Icon;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> Des;  // optional
    // Ours: the tile's button (OnOpenButtonClick).
    engine::Handle<engine::Button> btnOpen;

    std::optional<PromotionConfig> config;
    TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
    State nowState = State::None;
    // The game's package id, appended to store links (set by the panel).
    std::string packageId;
    // The "host:port" forms creatives may be downloaded from (set by the panel; none: nothing
    // is downloaded).
    std::vector<std::string> allowedHosts;

    // Shows `info` from now on: texts set and hidden, the creative loaded (kept when the tile
    // already plays that very creative).
    void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type);
    // Loads the creative when the tile is idle and active: a picture or a video (Gif: nothing).
    void LoadData();
    void LoadImage();
    void PlayVideo();
    // The picture is in: the tile shows.
    void OnLoadImageComplete(std::shared_ptr<const engine::Texture> texture);
    // The video's frames are in: the tile shows and loops them.
    void OnVideoReady(engine::DecodedVideo video);
    // The store link with the tracking suffix, opened outside the game.
    void OnOpenButtonClick();

    // The texture on show (a video's current frame), for tests and tools.
    const engine::Texture* ShownTexture() const;
    int videoFrameCount() const { return static_cast<int>(frames_.size()); }

private:
    // Awake: the button opens the store link.
    void Awake() override;
    // OnEnable: LoadData.
    void OnEnable() override;
    // Update: takes the decoder's result (one texture a picture or video frame; the renderer
    // uploads each when it is first shown, one a frame while a video loops), then the video's
    // next frame when its time has come (real time).
    void Update() override;
    // OnDestroy: a decoding under way is not wanted any more.
    void OnDestroy() override;

    // What the decoding under way is for, and what to do with its result.
    enum class Decoding { None, CachedPicture, DownloadedPicture, IconPicture, CachedVideo, DownloadedVideo };

    void OnPictureDownloaded(const PromotionDownloader::Result& result);
    void OnVideoDownloaded(const PromotionDownloader::Result& result);
    // Hands the creative to the decoder (again at the next Update while its queue is full).
    void Decode(Decoding what, std::string bytes, std::filesystem::path file);
    void QueueDecoding();
    void OnDecoded(CreativeDecoder::Result result);
    void StopDecoding();
    bool Downloadable(const std::string& url) const;
    // The video decoder is not installed: the app's icon as the tile's picture.
    void ShowPictureInstead();
    void ShowContent();

    std::vector<std::shared_ptr<const engine::Texture>> frames_;
    Decoding decoding_ = Decoding::None;
    CreativeDecoder::Ticket ticket_ = 0;
    std::string decodingBytes_;  // a download, until the decoder takes it (its queue may be full)
    std::filesystem::path decodingFile_;
    float secondsPerFrame_ = 0.04f;
    float frameTime_ = 0.0f;
    std::size_t frame_ = 0;
    // Bumped by LoadInfo: an answer for an earlier app is ignored.
    std::uint64_t load_ = 0;
};
