#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "data/catalogues/CatalogueError.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/DataLuckyWheel.h"
#include "data/catalogues/DataNotification.h"
#include "data/catalogues/DataRewardEndGame.h"
#include "data/catalogues/DataShopIap.h"
#include "data/catalogues/DataShopSkin.h"
#include "data/catalogues/DataTexture.h"
#include "data/catalogues/DataTextureSkin.h"
#include "data/catalogues/StorageContent.h"

namespace engine {
class TemplateLibrary;
}

// Every catalogue of the game, loaded together from one content folder and shared for the
// whole run by the components that reference them. All are read-only except DataGame, which
// the game controller tunes in memory per level.
class Catalogues {
public:
    // Loads every catalogue and checks the references between them (each item id used by
    // the shop, the wheel, the reward track and the packs has an icon, each pet id used has
    // a template). Any fault: nullopt and the error; the game cannot start without them.
    static std::optional<Catalogues> Load(const std::filesystem::path& folder, CatalogueError& error);

    // Checks that every template DataGame names is in the library (the storage checks its own
    // when it is set up). False with the error naming DataGame's file and the member.
    bool CheckTemplates(const engine::TemplateLibrary& library, CatalogueError& error) const;

    // The folder the catalogues came from.
    std::filesystem::path folder;

    std::shared_ptr<DataGame> dataGame;
    std::shared_ptr<const DataTexture> dataTexture;
    std::shared_ptr<const DataLuckyWheel> dataLuckyWheel;
    std::shared_ptr<const DataRewardEndGame> dataRewardEndGame;
    std::shared_ptr<const DataShopSkin> dataShopSkin;
    std::shared_ptr<const DataShopIap> dataShopIap;
    std::shared_ptr<const DataNotification> dataNotification;
    std::shared_ptr<const DataTextureSkin> dataTextureSkin;
    std::shared_ptr<const StorageContent> storageContent;
};
