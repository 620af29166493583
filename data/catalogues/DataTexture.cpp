/*
 * Answers lookups of item icons and shown names by id. The getters that take an id go through
 * Entry, which checks the range, while GetIconKey picks its entry from a flag. The result points
 * into the catalogue's own list, so it holds only while that list is unchanged.
 */
#include "data/catalogues/DataTexture.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace {

const std::string* Entry(const std::vector<std::string>& list, int id, const char* getter) {
    if (id < 0) {
        engine::Log::Error(std::string("DataTexture.") + getter + ": negative id " + std::to_string(id));
        return nullptr;
    }
    // Past the end is an ordinary "none" and is not logged, unlike a negative id.
    if (static_cast<std::size_t>(id) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(id)];
}

}  // namespace

const std::string* DataTexture::GetNameHat(int id) const { return Entry(ListNameHats, id, "GetNameHat"); }
const std::string* DataTexture::GetNameSkin(int id) const { return Entry(ListNameSkins, id, "GetNameSkin"); }
const std::string* DataTexture::GetNamePet(int id) const { return Entry(ListNamePets, id, "GetNamePet"); }
// The −1 is replaced before Entry sees it, so it is not logged as a negative id.
const std::string* DataTexture::GetNameSkill(int id) const {
    return Entry(ListNameSkills, id == -1 ? 0 : id, "GetNameSkill");
}

const std::string* DataTexture::GetIconHat(int id) const { return Entry(ListIconHats, id, "GetIconHat"); }

const std::string* DataTexture::GetIconSkin(int id) const { return Entry(ListIconSkins, id, "GetIconSkin"); }

const std::string* DataTexture::GetIconPet(int id) const { return Entry(ListIconPets, id, "GetIconPet"); }

const std::string* DataTexture::GetIconSkill(int id) const {
    return Entry(ListIconSkills, id == -1 ? 0 : id, "GetIconSkill");
}

const std::string* DataTexture::GetIconKey(bool isActive) const {
    const std::size_t index = isActive ? 0 : 1;
    return index < ListIconSprKey.size() ? &ListIconSprKey[index] : nullptr;
}
