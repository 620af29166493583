/*
 * Loads the nine catalogues from one folder, cross-checks the ids between them and hands back
 * either the complete set or nothing. Load reads the documents one after another, then
 * CheckReferences walks the shop, the wheel, the reward track and the packs and passes their item
 * ids to a References helper, which compares them with the icon lists and the pet templates. The
 * first fault lands in the caller's CatalogueError, and that error being empty is what lets the
 * later steps go on. CheckTemplates is a separate step on a loaded set, because it needs the
 * template library.
 */
#include "data/catalogues/Catalogues.h"

#include <cstddef>
#include <string>
#include <vector>

#include "data/catalogues/CatalogueLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "framework/TypeEquipment.h"
#include "framework/TypeGift.h"

namespace {

// T is deduced from the pointer passed in and selects both the file name and the reader, so a
// catalogue cannot be paired with another one's file.
template <class T>
bool LoadInto(const std::filesystem::path& folder, std::shared_ptr<T>& out, CatalogueError& error) {
    out = CatalogueLoader::Load<T>(folder / CatalogueLoader::FileName<T>(), error);
    return out != nullptr;
}

// Checks that item ids used by one catalogue exist in the catalogues that show and spawn them.
class References {
public:
    // The error must be empty at this point: a message already in it makes Item return without
    // checking. The arguments are kept as references, so they must outlive this object.
    References(const Catalogues& c, const std::filesystem::path& folder, CatalogueError& error)
        : c_(c), folder_(folder), error_(error) {}

    bool ok() const { return error_.empty(); }

    // `file` is the referencing catalogue's, `field` the member holding the id.
    void Item(TypeEquipment kind, int id, const char* file, const std::string& field) {
        // Once a fault is recorded the remaining calls do nothing, so the error reported is the
        // first in checking order and is not overwritten by a later one.
        if (!ok()) return;
        const DataTexture& t = *c_.dataTexture;
        // Starts on the skin list, which is why the SKIN case below changes nothing.
        const std::vector<std::string>* icons = &t.ListIconSkins;
        const char* list = "ListIconSkins";
        switch (kind) {
            case TypeEquipment::HAT: icons = &t.ListIconHats; list = "ListIconHats"; break;
            case TypeEquipment::PET: icons = &t.ListIconPets; list = "ListIconPets"; break;
            case TypeEquipment::SKILL: icons = &t.ListIconSkills; list = "ListIconSkills"; break;
            case TypeEquipment::SKIN: break;
        }
        // The sign is tested first because the cast would turn a negative id into a huge index.
        // With 5 icons, ids 0 to 4 pass and 5 is refused.
        if (id < 0 || static_cast<std::size_t>(id) >= icons->size())
            return Fail(file, field, "item " + std::to_string(id) + " has no icon in " +
                                         CatalogueLoader::FileName<DataTexture>() + " " + list);
        // A pet needs an entry in both lists: with 6 icons and 4 pet templates, id 4 passes the
        // icon test above and is refused here.
        if (kind == TypeEquipment::PET && static_cast<std::size_t>(id) >= c_.storageContent->Pets.size())
            return Fail(file, field, "pet " + std::to_string(id) + " has no template in " +
                                         CatalogueLoader::FileName<StorageContent>() + " Pets");
    }

private:
    void Fail(const char* file, const std::string& field, std::string message) {
        error_ = CatalogueError{(folder_ / file).string(), field, std::move(message)};
    }

    const Catalogues& c_;
    const std::filesystem::path& folder_;
    CatalogueError& error_;
};

// Builds the member path used in errors: At("Datas", 2, "Id") gives "Datas[2].Id".
std::string At(const char* list, std::size_t i, const char* member) {
    return std::string(list) + "[" + std::to_string(i) + "]." + member;
}

void CheckShopList(References& refs, const std::vector<DataShop>& list, TypeEquipment kind, const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        refs.Item(kind, list[i].idSkin, CatalogueLoader::FileName<DataShopSkin>(), At(name, i, "idSkin"));
}

// These rewards already carry a TypeEquipment, so they need no translation from TypeGift as the
// wheel slots do.
void CheckRewards(References& refs, const std::vector<RewardEndGame>& list, const char* file, const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i) refs.Item(list[i].Type, list[i].Id, file, At(name, i, "Id"));
}

// The purchase layer grants a fixed skin and pet for the SKIN and PET gifts of a pack.
constexpr int kPackSkin = 6;
// Ids are list positions, so a pack with a PET gift needs at least five pet icons and five pet
// templates, and one with a SKIN gift at least seven skin icons.
constexpr int kPackPet = 4;

// Follows the catalogue pointers without testing them, so it may run only after every document has
// loaded.
void CheckReferences(const Catalogues& c, const std::filesystem::path& folder, CatalogueError& error) {
    References refs(c, folder, error);
    const DataShopSkin& shop = *c.dataShopSkin;
    CheckShopList(refs, shop.listDataShopHats, TypeEquipment::HAT, "listDataShopHats");
    CheckShopList(refs, shop.listDataShopSkins, TypeEquipment::SKIN, "listDataShopSkins");
    CheckShopList(refs, shop.listDataShopPets, TypeEquipment::PET, "listDataShopPets");
    CheckShopList(refs, shop.listDataShopSkills, TypeEquipment::SKILL, "listDataShopSkills");

    const char* wheel = CatalogueLoader::FileName<DataLuckyWheel>();
    const std::vector<DataRewardLuckyWheel>& slots = c.dataLuckyWheel->ListDataRewrds;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string field = At("ListDataRewrds", i, "IdType");
        // Slots of other gift types are passed over, since their IdType does not name an item; a
        // GOLD slot may hold any number there.
        if (slots[i].Type == TypeGift::HAT) refs.Item(TypeEquipment::HAT, slots[i].IdType, wheel, field);
        if (slots[i].Type == TypeGift::SKIN) refs.Item(TypeEquipment::SKIN, slots[i].IdType, wheel, field);
        if (slots[i].Type == TypeGift::PET) refs.Item(TypeEquipment::PET, slots[i].IdType, wheel, field);
    }
    CheckRewards(refs, c.dataLuckyWheel->ListDataReceiveFrees, wheel, "ListDataReceiveFrees");
    CheckRewards(refs, c.dataRewardEndGame->Datas, CatalogueLoader::FileName<DataRewardEndGame>(), "Datas");

    for (const auto& [pack, info] : c.dataShopIap->dictInfoPackage) {
        for (std::size_t i = 0; i < info.listRewardPack.size(); ++i) {
            // The path ends in the type member because a pack element stores no id: its type is
            // what brings in the fixed id being checked.
            const std::string field =
                "dictInfoPackage." + std::string(ToString(pack)) + ".listRewardPack[" + std::to_string(i) + "].type";
            const char* file = CatalogueLoader::FileName<DataShopIap>();
            if (info.listRewardPack[i].type == TypeGift::SKIN) refs.Item(TypeEquipment::SKIN, kPackSkin, file, field);
            if (info.listRewardPack[i].type == TypeGift::PET) refs.Item(TypeEquipment::PET, kPackPet, file, field);
        }
    }
}

}  // namespace

std::optional<Catalogues> Catalogues::Load(const std::filesystem::path& folder, CatalogueError& error) {
    error = CatalogueError{};
    // Loaded through pointers to non-const records, because the loader is specialised for the
    // plain types while most members of Catalogues point to const ones.
    std::shared_ptr<DataGame> dataGame;
    std::shared_ptr<DataTexture> dataTexture;
    std::shared_ptr<DataLuckyWheel> dataLuckyWheel;
    std::shared_ptr<DataRewardEndGame> dataRewardEndGame;
    std::shared_ptr<DataShopSkin> dataShopSkin;
    std::shared_ptr<DataShopIap> dataShopIap;
    std::shared_ptr<DataNotification> dataNotification;
    std::shared_ptr<DataTextureSkin> dataTextureSkin;
    std::shared_ptr<StorageContent> storageContent;
    // The chain stops at the first document that fails, so the error stays that document's and the
    // later files are not read.
    const bool loaded = LoadInto(folder, dataGame, error) && LoadInto(folder, dataTexture, error) &&
                        LoadInto(folder, dataLuckyWheel, error) && LoadInto(folder, dataRewardEndGame, error) &&
                        LoadInto(folder, dataShopSkin, error) && LoadInto(folder, dataShopIap, error) &&
                        LoadInto(folder, dataNotification, error) && LoadInto(folder, dataTextureSkin, error) &&
                        LoadInto(folder, storageContent, error);
    if (!loaded) return std::nullopt;

    Catalogues catalogues;
    catalogues.folder = folder;
    catalogues.dataGame = std::move(dataGame);
    catalogues.dataTexture = std::move(dataTexture);
    catalogues.dataLuckyWheel = std::move(dataLuckyWheel);
    catalogues.dataRewardEndGame = std::move(dataRewardEndGame);
    catalogues.dataShopSkin = std::move(dataShopSkin);
    catalogues.dataShopIap = std::move(dataShopIap);
    catalogues.dataNotification = std::move(dataNotification);
    catalogues.dataTextureSkin = std::move(dataTextureSkin);
    catalogues.storageContent = std::move(storageContent);
    // Relies on the error still being empty after the loads; whatever it holds afterwards is a
    // reference fault, and the whole set is dropped.
    CheckReferences(catalogues, folder, error);
    if (!error.empty()) return std::nullopt;
    return catalogues;
}

bool Catalogues::CheckTemplates(const engine::TemplateLibrary& library, CatalogueError& error) const {
    error = CatalogueError{};
    const DataGame& g = *dataGame;
    // Each member name is paired with a pointer to the string inside DataGame, not a copy, so
    // DataGame must not change while the list is in use.
    std::vector<std::pair<std::string, const std::string*>> names = {{"Player_Template", &g.Player_Template},
                                                                      {"Bot_Template", &g.Bot_Template},
                                                                      {"Icon_Template", &g.Icon_Template},
                                                                      {"Trap_Template", &g.Trap_Template},
                                                                      {"Buff_Template", &g.Buff_Template}};
    for (std::size_t i = 0; i < g.Maps.size(); ++i) names.emplace_back("Maps[" + std::to_string(i) + "]", &g.Maps[i]);
    for (const auto& [member, name] : names) {
        // An empty name means no template is wanted and passes; the first name the library lacks
        // ends the check.
        if (name->empty() || library.Find(*name)) continue;
        error = CatalogueError{(folder / CatalogueLoader::FileName<DataGame>()).string(), member,
                               "no template named \"" + *name + "\" in the template library"};
        return false;
    }
    return true;
}
