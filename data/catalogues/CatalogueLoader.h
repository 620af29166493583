#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/catalogues/CatalogueError.h"

class DataGame;
class DataTexture;
class DataLuckyWheel;
struct DataRewardEndGame;
struct DataShopSkin;
struct DataShopIap;
struct DataNotification;
struct DataTextureSkin;
struct StorageContent;

// Reads one catalogue document into its record: DataGame, DataTexture, DataLuckyWheel,
// DataRewardEndGame, DataShopSkin, DataShopIap, DataNotification, DataTextureSkin or
// StorageContent. Every member is required, typed and range-checked, enumerations are
// written as member names, unknown or repeated members are refused. On any fault the answer
// is null and `error` names the file and the member: nothing is half loaded.
class CatalogueLoader {
public:
    CatalogueLoader() = delete;

    template <class T>
    static std::shared_ptr<T> Load(const std::filesystem::path& file, CatalogueError& error);
    // The same from text; `fileName` is what errors name.
    template <class T>
    static std::shared_ptr<T> Parse(std::string_view text, const std::string& fileName, CatalogueError& error);
    // The catalogue's file name inside the content folder, e.g. "DataGame.json".
    template <class T>
    static const char* FileName();
};

template <>
const char* CatalogueLoader::FileName<DataGame>();
template <>
const char* CatalogueLoader::FileName<DataTexture>();
template <>
const char* CatalogueLoader::FileName<DataLuckyWheel>();
template <>
const char* CatalogueLoader::FileName<DataRewardEndGame>();
template <>
const char* CatalogueLoader::FileName<DataShopSkin>();
template <>
const char* CatalogueLoader::FileName<DataShopIap>();
template <>
const char* CatalogueLoader::FileName<DataNotification>();
template <>
const char* CatalogueLoader::FileName<DataTextureSkin>();
template <>
const char* CatalogueLoader::FileName<StorageContent>();
