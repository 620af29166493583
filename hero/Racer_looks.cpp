// How a racer's moments read on screen: the burst and bounce of a form change, the stars of a
// knock-out, the shimmer and fade of a respawn. Drawing only: nothing here touches the race,
// and none of it runs as a tween, so the race's tweens keep their order.
#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "hero/Racer.h"
#include "hero/Ui_LootControll.h"

namespace {
constexpr float kBounceSeconds = 0.2f;
constexpr float kPi = 3.14159265f;
constexpr float kFadeInSeconds = 0.35f;
constexpr float kStarTurnSeconds = 0.9f;
const engine::Vec3 kSquash{0.35f, -0.3f, 0.35f};

// `block` is scratch, reused so that fading allocates nothing once warm.
void SetOpacity(const std::vector<engine::MeshRenderer*>& parts, float alpha, engine::MaterialPropertyBlock& block) {
    for (engine::MeshRenderer* part : parts) {
        part->GetPropertyBlock(block);
        engine::Color c = block.HasProperty(engine::Material::kColorId) ? block.GetColor(engine::Material::kColorId)
                                                                         : engine::Color(1.0f);
        c.a = alpha;
        block.SetColor(engine::Material::kColorId, c);
        part->SetPropertyBlock(block);
    }
}
}  // namespace

void Racer::PrepareLooks() {
    // Every model part gets its colour entry now and the scratch lists their room, so a
    // respawn's fade later changes values in place.
    std::vector<engine::MeshRenderer*>& parts = fadeParts_;
    std::size_t most = 0;
    for (const auto& handle : Heros) {
        engine::GameObject* model = handle.Get();
        if (!model) continue;
        parts.clear();
        model->GetComponentsInChildren(parts, true);
        most = std::max(most, parts.size());
        SetOpacity(parts, 1.0f, fadeBlock_);
    }
    parts.clear();
    parts.reserve(most);
    koShown_ = true;
    ShowKnockedOut(false);
    // The effects' particle stores are made on their first play: played and cleared at once.
    for (const auto* fx : {&FxFormBurst, &FxShimmer})
        if (engine::ParticleSystem* system = fx->Get()) {
            system->Play();
            system->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        }
}

engine::GameObject* Racer::ShownModel() const {
    const auto k = static_cast<std::size_t>(TypeHuman);
    return k < Heros.size() ? Heros[k].Get() : nullptr;
}

void Racer::PopForm() {
    if (SoundManager* sound = Sound()) sound->Vibrate(SoundManager::Rumble::FormChange);
    if (engine::ParticleSystem* burst = FxFormBurst.Get()) {
        const ::Ui_LootControll* counter = Ui_LootControll.Get();
        burst->startColor = counter ? counter->BadgeColour(static_cast<int>(TypeHuman)) : engine::Color(1.0f);
        burst->gameObject().SetActive(true);
        burst->Play();
    }
    // A routine rather than a tween: the race's own tweens keep their order untouched.
    if (ShownModel()) engine::StartRoutine(*this, Bounce());
}

engine::Routine Racer::Bounce() {
    for (float t = 0.0f; t < kBounceSeconds; t += engine::Time::deltaTime) {
        engine::GameObject* model = ShownModel();
        if (!model) co_return;
        // Squash, stretch, settle: one damped swing over the bounce.
        const float phase = t / kBounceSeconds;
        const float swing = std::sin(phase * 2.0f * kPi) * (1.0f - phase);
        model->transform().SetLocalScale(engine::Vec3(1.0f) + kSquash * swing);
        co_await engine::WaitFrame();
    }
    if (engine::GameObject* model = ShownModel()) model->transform().SetLocalScale(engine::Vec3(1.0f));
}

void Racer::ShowKnockedOut(bool shown) {
    // Shown and hidden by its size, never by activation: switching renderers on and off in a
    // race would make the renderer list grow mid-race.
    engine::GameObject* stars = KoStars.Get();
    if (!stars || koShown_ == shown) return;
    koShown_ = shown;
    stars->transform().SetLocalScale(engine::Vec3(shown ? 1.0f : 0.0f));
    if (shown) engine::StartRoutine(*this, SpinStars());
}

engine::Routine Racer::SpinStars() {
    float turned = 0.0f;
    for (engine::GameObject* stars = KoStars.Get(); stars && koShown_; stars = KoStars.Get()) {
        turned += 360.0f * engine::Time::deltaTime / kStarTurnSeconds;
        if (turned >= 360.0f) turned -= 360.0f;
        stars->transform().SetLocalEulerAngles(engine::Vec3(0.0f, turned, 0.0f));
        co_await engine::WaitFrame();
    }
}

engine::Routine Racer::FadeIn() {
    ShowKnockedOut(false);
    if (engine::ParticleSystem* shimmer = FxShimmer.Get()) {
        shimmer->gameObject().SetActive(true);
        shimmer->Play();
    }
    engine::GameObject* model = ShownModel();
    if (!model) co_return;
    std::vector<engine::MeshRenderer*>& parts = fadeParts_;
    parts.clear();
    model->GetComponentsInChildren(parts, true);
    for (float t = 0.0f; t < kFadeInSeconds; t += engine::Time::deltaTime) {
        SetOpacity(parts, 0.25f + 0.75f * t / kFadeInSeconds, fadeBlock_);
        co_await engine::WaitFrame();
    }
    SetOpacity(parts, 1.0f, fadeBlock_);
}
