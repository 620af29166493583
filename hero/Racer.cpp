// The racers' icons, forms and form effects.
#include "hero/Racer.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/GameEvents.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"
#include "hero/Ui_LootControll.h"
#include "obstacles/EachTrapControll.h"

namespace {
// Lengths of the scale tweens: a new form growing up from nothing, growth by a further icon, and
// shrinking after a payment.
constexpr float kPopUpSeconds = 0.15f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kShrinkSeconds = 0.15f;

void PuffAt(engine::Transform& at) {
    if (GameManager* game = GameManager::Instance()) game->Instan_Fx_Cartoon(at);
}
}  // namespace

void Racer::SetBool(int key, bool value) const {
    if (engine::Animator* animator = Animator.Get()) animator->SetBool(key, value);
}

// Finds the map segment of the racer's stage. Stages count from 1 and the list from 0, so lv 1
// reads entry 0; with 5 segments, lv 0 and lv 6 both give null.
MapControll* Racer::CurrentSegment() const {
    const LevelManager* level = gameController.Get();
    if (!level || lv < 1 || lv > static_cast<int>(level->MapControlls.size())) return nullptr;
    return level->MapControlls[static_cast<std::size_t>(lv - 1)].Get();
}

// Handles touching an icon. The first icon decides the form through ChangeHero; after that only
// icons of the same form count, through Inscrease_Hero, up to Max_Icon_In_Player. An unknown tag,
// a dead racer or absent data ends it with nothing changed.
void Racer::CompareTag_Icon(std::string_view tag, engine::GameObject& eachIconControll) {
    if (isDie || !DataGame) return;
    const auto& tags = DataGame->Tag_Hero_Follow_Enum;
    const auto found = std::find(tags.begin(), tags.end(), tag);
    if (found == tags.end()) return;
    // The position of the tag is the form's value, so a tag found at index 3 means form 3. The tag
    // list must therefore keep the order of the enum.
    const auto k = static_cast<::TypeHuman>(found - tags.begin());
    SoundManager* sound = Sound();
    if (isChoose_First_Icon) {
        // Returns before the icon is hidden, so a refused icon stays on the track for another
        // racer.
        if (k != TypeHuman || HasIcon >= Max_Icon_In_Player) return;
        if (sound) sound->PlayChangeHero();
        Inscrease_Hero(1);
    } else {
        if (sound) sound->PlayChangeHero();
        if (k != TypeHuman) PuffAt(transform());
        // Compared before TypeHuman is overwritten on the next line. ChangeHero reads the new
        // TypeHuman for the counter and the model, so the assignment must come before that call.
        const bool same = k == TypeHuman;
        TypeHuman = k;
        isChoose_First_Icon = true;
        ChangeHero(same);
        if (!same) GameEvents::Emit("form_changed", {{"racer", RacerName()}, {"form", ToString(TypeHuman)}});
    }
    if (EachIconControll* child = eachIconControll.GetComponent<EachIconControll>()) child->WhenCorrectImpact();
    Return_List_Hide_Icon(eachIconControll);
    // Sent after the count has been raised, so the event carries the new total.
    GameEvents::Emit("icon_taken", {{"racer", RacerName()}, {"form", ToString(TypeHuman)}, {"count", HasIcon}});
    OnIconTaken();
}

// Takes the first icon: counts it, shows the counter and aura, grows the racer by one step and
// swaps the model. TypeHuman must already hold the new form.
void Racer::ChangeHero(bool Issame_typeHuman) {
    HasIcon += 1;
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->SetIcon(static_cast<int>(TypeHuman));
    if (!Fx_Loot) {
        TemplateStorage* storage = TemplateStorage::Instance();
        engine::GameObject* aura = storage && Position_FxLoot ? storage->Instan_FxLoot(*Position_FxLoot) : nullptr;
        if (aura) {
            Fx_Loot = aura->GetComponent<engine::ParticleSystem>();
            List_Fx_Loot.clear();
            if (Fx_Loot) List_Fx_Loot.emplace_back(Fx_Loot);
            // The aura may be built from several particle systems, so those on its direct children
            // are collected too and ChangeColor can tint them together.
            for (engine::Transform* child : aura->transform().children())
                if (auto* system = child->gameObject().GetComponent<engine::ParticleSystem>()) List_Fx_Loot.emplace_back(system);
        }
    } else {
        ChangeColor(1);
    }
    engine::Transform& self = transform();
    const float step = DataGame ? DataGame->Inscreate_Scale_Each_Icon : 0.0f;
    const float maxScale = DataGame ? DataGame->Max_Scale : 0.0f;
    // Growth stops at Max_Scale, and an icon that no longer fits is counted instead. With a step
    // of 0.1 and a limit of 1.5, scale 1.4 still grows if the sum does not round past the limit,
    // while 1.45 stays and adds 1 to the counter.
    if (maxScale >= self.localScale().x + step) self.SetLocalScale(self.localScale() + engine::Vec3(step));
    else number_Icon_After_Max_Scale += 1;
    for (const auto& model : Heros)
        if (engine::GameObject* m = model.Get()) m->SetActive(false);
    if (!Issame_typeHuman) {
        // The final size is saved before the scale is set to zero, as the tween needs it as its
        // goal. A racer that keeps its form skips this and takes its new size at once.
        const engine::Vec3 reached = self.localScale();
        self.SetLocalScale(engine::Vec3(0.0f));
        engine::Tweens::Scale(self, reached, kPopUpSeconds);
    }
    SetHero(static_cast<int>(TypeHuman));
}

// Hides every model before showing one, so two forms are not seen together. An id outside the list
// leaves them all hidden.
void Racer::SetHero(int id) {
    for (const auto& model : Heros)
        if (engine::GameObject* m = model.Get()) m->SetActive(false);
    if (id >= 0 && id < static_cast<int>(Heros.size()))
        if (engine::GameObject* shown = Heros[static_cast<std::size_t>(id)].Get()) shown->SetActive(true);
}

// Adds icons of the form already worn. The model stays the same; only the count, the aura colour
// and the size change.
void Racer::Inscrease_Hero(int number) {
    HasIcon += number;
    ChangeColor(number);
    engine::Transform& self = transform();
    const float step = DataGame ? DataGame->Inscreate_Scale_Each_Icon : 0.0f;
    const float maxScale = DataGame ? DataGame->Max_Scale : 0.0f;
    const float grown = step * static_cast<float>(number);
    if (maxScale >= self.localScale().x + grown) engine::Tweens::Scale(self, self.localScale() + engine::Vec3(grown), kGrowSeconds);
    else number_Icon_After_Max_Scale += 1;
}

// Shifts the saturation of the stored colour, so the steps add up from call to call and a negative
// number takes them back. With 0.05 per icon, 0.40 becomes 0.45 for +1 and 0.30 for -2.
void Racer::ChangeColor(int number) {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    engine::RGBToHSV(Color_Defaul, h, s, v);
    s += (DataGame ? DataGame->Color_S_Insceate : 0.0f) * static_cast<float>(number);
    Color_Defaul = engine::HSVToRGB(h, s, v);
    // The hue, saturation and value form carries no alpha, so it is set to opaque again.
    Color_Defaul.a = 1.0f;
    for (const auto& handle : List_Fx_Loot)
        if (engine::ParticleSystem* system = handle.Get()) system->startColor = Color_Defaul;
}

// Takes icons away and scatters them on the current segment. If some remain, the racer shrinks and
// its aura fades by the same number; if none would remain, it returns to its owner form at base
// size.
void Racer::Descreate_Hero(int number) {
    engine::Transform& self = transform();
    // Paying exactly what is held counts as running out: 5 icons less 3 leaves 2 and keeps the
    // form, 5 less 5 does not.
    if (HasIcon - number > 0) {
        Big_Sqawn(number);
        HasIcon -= number;
        const float s = self.localScale().x;
        const float step = DataGame ? DataGame->Inscreate_Scale_Each_Icon : 0.0f;
        const int m = number_Icon_After_Max_Scale;
        // The size does not go below 1 here: scale 1.2 with a step of 0.1 and 3 icons would come
        // to 0.9, so the tween goes to 1 instead.
        if (s - step * static_cast<float>(number) < 1.0f) {
            engine::Tweens::Scale(self, 1.0f, kShrinkSeconds);
        } else if (m <= 0) {
            engine::Tweens::Scale(self, s - step * static_cast<float>(number), kShrinkSeconds);
        } else if (m - number <= 0) {
            engine::Tweens::Scale(self, s - step * static_cast<float>(number - m), kShrinkSeconds);
            number_Icon_After_Max_Scale = m - number;
        } else {
            // Icons that were counted beyond the size limit are paid first and cost no size: with
            // 4 of them and 3 to pay, the scale stays and 1 is left.
            number_Icon_After_Max_Scale = m - number;
        }
        ChangeColor(-number);
        return;
    }
    if (::Ui_LootControll* counter = Ui_LootControll.Get()) counter->Set_False_Icon();
    PuffAt(self);
    // Drops only what the racer holds, even if the price was higher. It has to run before HasIcon
    // and TypeHuman are reset, since Big_Sqawn uses the form for the icons it drops.
    Big_Sqawn(HasIcon);
    HasIcon = 0;
    const bool changed = TypeHuman != TypeOwner;
    TypeHuman = TypeOwner;
    for (const auto& model : Heros)
        if (engine::GameObject* m = model.Get()) m->SetActive(false);
    Reset_Size();
    SetHero(static_cast<int>(TypeOwner));
    DestroyAura();
    if (changed) GameEvents::Emit("form_changed", {{"racer", RacerName()}, {"form", ToString(TypeHuman)}});
}

// Charges the price of the current piece, then calls the defeat method if one was given. Without a
// piece neither happens.
void Racer::Check_Decreate_Icon(PieceDefeat a) {
    ::EachTrapControll* piece = EachTrapControll.Get();
    if (!piece) return;
    // Kept in a local so that the payment and the event report the same price.
    const int cost = piece->Icon_Pass_Trap;
    Descreate_Hero(cost);
    if (cost > 0)
        GameEvents::Emit("piece_paid", {{"racer", RacerName()}, {"stage", lv}, {"kind", ToString(piece->typeTrap)},
                                        {"cost", cost}, {"count", HasIcon}});
    if (a) (piece->*a)();
}

// Sets the size at once, without a tween. The counter goes back to zero with it, because it only
// has meaning for a racer grown to its limit.
void Racer::Reset_Size() {
    transform().SetLocalScale(engine::Vec3(1.0f));
    number_Icon_After_Max_Scale = 0;
}

void Racer::Big_Sqawn(int number) {
    if (number <= 0) return;
    if (MapControll* segment = CurrentSegment()) segment->Sqawn_Icon(number, static_cast<int>(TypeHuman));
}

// Gives the taken icon back to the segment of the racer's present stage. It needs both the icon
// behind the child and that segment, and otherwise does nothing.
void Racer::Return_List_Hide_Icon(engine::GameObject& eachIconControll) {
    const EachIconControll* child = eachIconControll.GetComponent<EachIconControll>();
    IconControll* icon = child ? child->IconControll.Get() : nullptr;
    MapControll* segment = CurrentSegment();
    if (icon && segment) segment->Return_ListHide_Icon(*icon);
}

// Gives the aura back to the storage when that has the FxLoot template to return it under, and
// otherwise destroys it.
void Racer::DestroyAura() {
    if (engine::ParticleSystem* aura = Fx_Loot.Get()) {
        TemplateStorage* storage = TemplateStorage::Instance();
        if (storage && storage->FxLoot) storage->ReturnEffect(*storage->FxLoot, aura->gameObject());
        else engine::Engine::Get().Destroy(aura->gameObject());
    }
    // An empty handle is what makes the next ChangeHero fetch a new aura instead of only tinting
    // the old one.
    Fx_Loot = nullptr;
    List_Fx_Loot.clear();
}

void Racer::SwitchFx(const FxList& list, bool on) {
    for (const auto& handle : list) {
        engine::ParticleSystem* system = handle.Get();
        if (!system) continue;
        // The object is activated before Play, so the system is already active when it starts.
        system->gameObject().SetActive(on);
        if (on) {
            system->Play();
        } else {
            system->Stop();
            // Switched off when the level starts: the room its first show needs is taken then.
            system->ReserveRoom();
        }
    }
}

// Puts the form effects into their off state, which also reserves their room through SwitchFx. The
// Spider Man list is left out, as its setter does nothing.
void Racer::InitFx() {
    SetFxAquaMan(false);
    SetFxBatMan(false);
    SetFxHulk(false);
    SetFxIronMan(false);
    SetFxRockMan(false);
    SetFxSuperMan(false);
    SetFxThor(false);
    SetFxBlackPanther(false);
    SetFxDoctorStrange(false);
    SetFxHammerThor(false);
    SetFxFrozenMan(false);
}

// Each setter is tied to one list and does not look at TypeHuman, so the caller must switch off
// the same list it switched on.
void Racer::SetFxAquaMan(bool isTrue) { SwitchFx(FxAquaMan, isTrue); }
void Racer::SetFxBatMan(bool isTrue) { SwitchFx(FxBatMan, isTrue); }
void Racer::SetFxHulk(bool isTrue) { SwitchFx(FxHulk, isTrue); }
void Racer::SetFxIronMan(bool isTrue) { SwitchFx(FxIronMan, isTrue); }
void Racer::SetFxRockMan(bool isTrue) { SwitchFx(FxRockMan, isTrue); }
void Racer::SetFxSuperMan(bool isTrue) { SwitchFx(FxSuperMan, isTrue); }
// The Spider Man list is never switched.
void Racer::SetFxSpiderMan(bool) {}
void Racer::SetFxThor(bool isTrue) { SwitchFx(FxThor, isTrue); }
void Racer::SetFxBlackPanther(bool isTrue) { SwitchFx(FxBlackPanther, isTrue); }
void Racer::SetFxDoctorStrange(bool isTrue) { SwitchFx(FxDoctorStrange, isTrue); }
void Racer::SetFxHammerThor(bool isTrue) { SwitchFx(FxHammerThor, isTrue); }
void Racer::SetFxFrozenMan(bool isTrue) { SwitchFx(FxFrozenMan, isTrue); }
