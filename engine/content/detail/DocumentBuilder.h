#pragma once
#include <functional>
#include <cstddef>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/detail/FieldSink.h"
#include "engine/core/Math.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class HandleBase;
class Object;
class Scene;

namespace detail {

// Internal to engine/content. Builds one parsed document into a scene, stopping at the first error: objects and their
// fields (parents first), then components and their settings, then references. Wakes nothing
// itself: the scene is dormant, or the caller holds an Engine::DeferWake.
class DocumentBuilder final : public FieldSink {
public:
    DocumentBuilder(const ComponentRegistry& registry, const TemplateResolver& templates, std::string file,
                    Scene& scene);
    DocumentBuilder(const DocumentBuilder&) = delete;
    DocumentBuilder& operator=(const DocumentBuilder&) = delete;

    bool Build(const nlohmann::json& document);
    // Told the share of the objects given their components (0 … 1) now and then during Build.
    void SetProgress(std::function<void(float)> progress) { progress_ = std::move(progress); }
    const ContentError& error() const { return error_; }
    // Objects without a "parent", in document order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every object made so far (template instances by their root), also after a failure.
    const std::vector<GameObject*>& created() const { return created_; }

    // What the FieldReaders of its components report.
    void Fail(const std::string& object, const std::string& field, std::string message) override;
    bool failed() const override { return !error_.empty(); }
    bool AddReference(Reference reference) override {
        references_.push_back(std::move(reference));
        return true;
    }
    // The document name of a C++ type, for messages.
    std::string TypeLabel(std::type_index type) const;

private:
    struct Entry {
        const nlohmann::json* node = nullptr;
        std::string id;  // "#n" until a valid id is read
        std::string parentId;
        int parent = -1;
        std::string templateName;
        std::optional<std::string> name;
        std::optional<std::string> tag;
        std::optional<int> layer;
        std::optional<bool> active;
        std::optional<Vec3> position;
        std::optional<Vec3> rotation;
        std::optional<Vec3> scale;
        GameObject* object = nullptr;
    };

    bool ReadEntries(const nlohmann::json& document);
    bool ReadEntry(const nlohmann::json& node, Entry& entry);
    bool ReadVec3(const Entry& entry, const char* key, const nlohmann::json& value, bool numberAllowed,
                  std::optional<Vec3>& out);
    bool LinkParents();
    bool CreateObjects();
    bool CreateObject(Entry& entry);
    bool AddComponents(Entry& entry);
    bool ResolveReferences();

    const ComponentRegistry& registry_;
    const TemplateResolver& templates_;
    std::string file_;
    Scene& scene_;
    ContentError error_;
    std::vector<Entry> entries_;
    std::function<void(float)> progress_;
    std::unordered_map<std::string, std::size_t> byId_;
    std::vector<Reference> references_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> created_;
};

}  // namespace detail
}  // namespace engine
