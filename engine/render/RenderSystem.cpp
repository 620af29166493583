/*
 * Keeps the scene's renderers, cameras, lights and texts and turns them into one flat DrawList per
 * frame. Components enter and leave through Register and Unregister. EndFrame compacts the lists
 * first, then calls the backend's BeginFrame and EndFrame around the drawing. Renderers have their
 * own slot scheme: each remembers its 1-based place in renderers_, so leaving clears one entry,
 * and the gaps are closed later in a single pass.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace engine {
RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // Null falls back to the null backend, so EndFrame can call backend_ without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    // Drops what was collected for the previous backend, including its raw pointers to scene
    // objects.
    list_.Clear();
}

// The size is kept for cameras that register later; those already listed take it here.
void RenderSystem::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    for (const auto& h : cameras_)
        if (Camera* c = h.Get()) {
            c->pixelWidth = width;
            c->pixelHeight = height;
        }
}

void RenderSystem::Register(Renderer& renderer) {
    const std::size_t slot = renderer.listSlot_;
    // A stored slot counts only if it lies in range and the entry there really is this renderer,
    // so registering twice adds nothing. The first renderer gets slot 1 and sits at index 0.
    if (slot > 0 && slot <= renderers_.size() && renderers_[slot - 1].Get() == &renderer) return;
    renderers_.emplace_back(renderer);
    renderer.listSlot_ = renderers_.size();
}

void RenderSystem::Unregister(Renderer& renderer) {
    const std::size_t slot = renderer.listSlot_;
    if (slot == 0 || slot > renderers_.size() || renderers_[slot - 1].Get() != &renderer) return;
    // The entry is emptied, not erased, because erasing would shift later renderers and make their
    // slots wrong. With slots 1, 2 and 3, releasing 2 leaves the third at index 2 until the gaps
    // are closed.
    renderers_[slot - 1].Reset();
    renderer.listSlot_ = 0;
    rendererGaps_ = true;
}
void RenderSystem::Register(Light& light) { lights_.Add(light); }
void RenderSystem::Unregister(Light& light) { lights_.Release(light); }
void RenderSystem::Register(TextMesh& text) { texts_.Add(text); }
void RenderSystem::Unregister(TextMesh& text) { texts_.Release(text); }

void RenderSystem::Register(Camera& camera) {
    cameras_.Add(camera);
    // Until a positive screen size has been set, a new camera keeps the pixel size it came with.
    if (screenWidth_ > 0 && screenHeight_ > 0) {
        camera.pixelWidth = screenWidth_;
        camera.pixelHeight = screenHeight_;
    }
}

void RenderSystem::Unregister(Camera& camera) { cameras_.Release(camera); }

Camera* RenderSystem::mainCamera() const {
    for (const auto& h : cameras_)
        if (Camera* c = h.Get(); c && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

// Copies plain values where it can, but the items also hold raw pointers to components, sprites
// and target textures, so the list must be read while those still live.
void RenderSystem::Collect(DrawList& out) {
    out.Clear();
    for (const auto& h : cameras_) {
        // A handle can be empty when its component was released since the last sweep, hence the
        // null test in every loop here.
        const Camera* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        CameraView v;
        v.camera = c;
        v.view = c->worldToCameraMatrix();
        v.projection = c->projectionMatrix();
        v.position = c->transform().position();
        v.backgroundColor = c->backgroundColor;
        v.clearFlags = c->clearFlags;
        v.cullingMask = c->cullingMask;
        v.depth = c->depth;
        v.pixelWidth = c->pixelWidth;
        v.pixelHeight = c->pixelHeight;
        v.rect = c->rect;
        v.target = c->targetTexture.get();
        out.cameras.push_back(v);
    }
    // Insertion sort: stable (equal depths keep the order of enabling) and, unlike
    // std::stable_sort, never allocates; there are only a few cameras.
    for (std::size_t i = 1; i < out.cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && out.cameras[j].depth < out.cameras[j - 1].depth; --j)
            std::swap(out.cameras[j], out.cameras[j - 1]);

    for (const auto& h : renderers_) {
        Renderer* r = h.Get();
        if (!r || !r->isActiveAndEnabled()) continue;
        DrawItem item;
        item.renderer = r;
        r->FillGeometry(item);
        // Tested before the transform is touched, so a renderer without mesh or sprite costs no
        // matrix work.
        if (!item.mesh && !item.sprite) continue;
        // The world matrix only for renderers that moved since they were last drawn.
        const std::uint32_t version = r->transform().version();
        if (version != r->drawnVersion_) {
            // Matrix and version are replaced as a pair. A renderer drawn at version 7 and still
            // at 7 reuses drawnWorld_; at version 8 both are renewed.
            r->drawnWorld_ = r->transform().localToWorldMatrix();
            r->drawnVersion_ = version;
        }
        item.localToWorld = r->drawnWorld_;
        item.layer = r->gameObject().layer();
        item.sortingOrder = r->sortingOrder;
        // Items stay in list order; sortingOrder is handed on, not applied here.
        out.items.push_back(item);
    }

    for (const auto& h : texts_) {
        const TextMesh* t = h.Get();
        if (!t || !t->isActiveAndEnabled() || t->text().empty()) continue;
        TextItem item;
        item.text = t;
        item.localToWorld = t->transform().localToWorldMatrix();
        item.layer = t->gameObject().layer();
        out.texts.push_back(item);
    }

    for (const auto& h : lights_) {
        const Light* l = h.Get();
        if (!l || !l->isActiveAndEnabled()) continue;
        LightItem item;
        item.light = l;
        item.type = l->type;
        item.color = l->color;
        item.intensity = l->intensity;
        item.position = l->transform().position();
        item.direction = l->transform().forward();
        item.range = l->range;
        item.spotAngle = l->spotAngle;
        out.lights.push_back(item);
    }

    out.skybox = RenderSettings::skybox;
    out.ambientLight = RenderSettings::ambientLight;
    out.fog = RenderSettings::fog;
    out.fogColor = RenderSettings::fogColor;
    out.fogMode = RenderSettings::fogMode;
    out.fogDensity = RenderSettings::fogDensity;
    out.fogStartDistance = RenderSettings::fogStartDistance;
    out.fogEndDistance = RenderSettings::fogEndDistance;
}

void RenderSystem::CloseRendererGaps() {
    // Must come before the renumbering: the loop below dereferences each handle unchecked and
    // relies on the empty ones being gone. With slot 2 of three released, the third renderer moves
    // to index 1 and learns slot 2.
    std::erase_if(renderers_, [](const Handle<Renderer>& h) { return !h; });
    for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->listSlot_ = i + 1;
    rendererGaps_ = false;
}

void RenderSystem::Trim() {
    // Closing the gaps first lets the shrink give back their room as well.
    CloseRendererGaps();
    renderers_.shrink_to_fit();
}

void RenderSystem::EndFrame() {
    // Only a release sets the flag, so a frame in which no renderer left skips the pass over the
    // whole list.
    if (rendererGaps_) CloseRendererGaps();
    cameras_.Sweep();
    lights_.Sweep();
    texts_.Sweep();
    // The backend gets its BeginFrame and EndFrame even when it wants no list.
    backend_->BeginFrame();
    if (backend_->wantsDrawList()) {
        Collect(list_);
        backend_->Draw(list_);
    }
    backend_->EndFrame();
}

}  // namespace engine
