#pragma once
#include <cstdint>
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

namespace engine {
struct DecodedVideo;
}

// One tile of the cross-promotion panel: a promoted app's name, description and picture or
// looping video, downloaded once and kept in the cache under the data folder by the
// promotion's version. Tapping it opens the app's store link with tracking parameters.
class AppInfoItem : public engine::Component {
public:
    enum class State { None = 0, Loading = 1, Playing = 2 };

    // Download limits: slower or longer creatives are cut off and dropped.
    PromotionDownloader::Limits pictureLimits{4 * 1024 * 1024, 20000};
    PromotionDownloader::Limits videoLimits{8 * 1024 * 1024, 30000};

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
    // Update: the video's next frame when its time has come (real time).
    void Update() override;

    void OnPictureDownloaded(const PromotionDownloader::Result& result);
    void OnVideoDownloaded(const PromotionDownloader::Result& result);
    // Decodes the cached video file; false (the file removed) when it does not decode.
    bool ShowCachedVideo(const std::string& path);
    // The video decoder is not installed: the app's icon as the tile's picture.
    void ShowPictureInstead();
    void ShowContent();

    std::vector<std::shared_ptr<const engine::Texture>> frames_;
    float secondsPerFrame_ = 0.04f;
    float frameTime_ = 0.0f;
    std::size_t frame_ = 0;
    // Bumped by LoadInfo: an answer for an earlier app is ignored.
    std::uint64_t load_ = 0;
};
