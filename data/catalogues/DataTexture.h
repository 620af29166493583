#pragma once
#include <string>
#include <vector>

// Item icons and currency images, as sprite names (content/catalogues/sprites.json lists
// every one for the sprite generator). Icon list entry = item id.
class DataTexture {
public:
    std::vector<std::string> ListIconHats;
    std::vector<std::string> ListIconSkins;
    std::vector<std::string> ListIconPets;
    std::vector<std::string> ListIconSkills;
    // Entry 0 the normal shop cell, entry 1 the equipped item's cell.
    std::vector<std::string> ListSprBgItemShops;
    std::string IconCoin;
    std::string IconCoinLuckyWheel;
    // Entry 0 the full key, entry 1 the empty key.
    std::vector<std::string> ListIconSprKey;
    // The names the screens show for the items, entry = item id, as the icon lists (our own
    // names, never the identifiers of the code).
    std::vector<std::string> ListNameHats;
    std::vector<std::string> ListNameSkins;
    std::vector<std::string> ListNamePets;
    std::vector<std::string> ListNameSkills;

    // The icon of item `id`, or null (none) when id is past the end of the list. A negative
    // id is the caller's error: logged, and answered with none.
    const std::string* GetIconHat(int id) const;
    const std::string* GetIconSkin(int id) const;
    const std::string* GetIconPet(int id) const;
    // As above, with −1 (no skill stored yet) taken as the default skill 0.
    const std::string* GetIconSkill(int id) const;
    // The shown name of item `id`, or null when the list has none for it.
    const std::string* GetNameHat(int id) const;
    const std::string* GetNameSkin(int id) const;
    const std::string* GetNamePet(int id) const;
    // As above, with −1 (no skill stored yet) taken as the default skill 0.
    const std::string* GetNameSkill(int id) const;
    // The full key when isActive, otherwise the empty key; null if the list lacks one.
    const std::string* GetIconKey(bool isActive) const;
};
