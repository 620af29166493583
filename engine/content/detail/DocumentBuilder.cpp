/*
 * Turns a parsed JSON document into live objects in a scene through four passes over one shared
 * list of entries, each pass relying on what the one before proved. Reading fills the entries and
 * the id table, linking turns parent ids into indices and rules out cycles, creation makes objects
 * and then components, and resolving fills the handles that were waiting for ids. The first
 * failure is recorded and ends the run, leaving objects already made in the scene and listed for
 * the caller.
 */
#include "engine/content/detail/DocumentBuilder.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/content/detail/JsonValues.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine::detail {
namespace {

using json = nlohmann::json;

// ReadEntry accepts just these keys and handles each in its own branch, so a new key needs both:
// listed here without a branch it would be accepted and silently ignored.
constexpr const char* kObjectKeys[] = {"id",     "name",     "parent",   "template", "tag",       "active",
                                       "layer",  "position", "rotation", "scale",    "components"};

// Keys such as "_note" are skipped both at the top of the document and in its objects, so authors
// can leave remarks in a format that refuses unknown fields.
bool IsComment(const std::string& key) { return !key.empty() && key[0] == '_'; }

}  // namespace

// The registry, the resolver and the scene are held by reference and must outlive the builder; the
// file name is copied and serves error messages.
DocumentBuilder::DocumentBuilder(const ComponentRegistry& registry, const TemplateResolver& templates, std::string file,
                                 Scene& scene)
    : registry_(registry), templates_(templates), file_(std::move(file)), scene_(scene) {}

// Also called by the FieldReaders through FieldSink, so a fault deep in a component's fields lands
// in the same error_ that stops the passes here.
void DocumentBuilder::Fail(const std::string& object, const std::string& field, std::string message) {
    if (failed()) return;  // the first error is the one worth reading
    error_ = {file_, object, field, std::move(message)};
}

// The two built-in types are answered before the registry is asked. A type the registry cannot
// name falls back to its demangled C++ name, or to the raw one if demangling fails.
std::string DocumentBuilder::TypeLabel(std::type_index type) const {
    if (type == std::type_index(typeid(GameObject))) return "GameObject";
    if (type == std::type_index(typeid(Transform))) return "Transform";
    const std::string_view name = registry_.NameOf(type);
    if (!name.empty()) return std::string(name);
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// The && chain is the order of the passes and stops at the first that fails. The entries point
// into the document, so it must stay alive and unchanged until this returns.
bool DocumentBuilder::Build(const json& document) {
    return ReadEntries(document) && LinkParents() && CreateObjects() && ResolveReferences();
}

// An empty "objects" array is valid and builds nothing; a missing one is an error.
bool DocumentBuilder::ReadEntries(const json& document) {
    if (!document.is_object()) {
        Fail("", "", JsonValues::Expected("an object with an \"objects\" array at the top", document));
        return false;
    }
    for (const auto& [key, value] : document.items())
        if (key != "objects" && !IsComment(key)) {
            Fail("", key, "unknown field (a document holds \"objects\")");
            return false;
        }
    const auto objects = document.find("objects");
    if (objects == document.end()) {
        Fail("", "objects", "is required");
        return false;
    }
    if (!objects->is_array()) {
        Fail("", "objects", JsonValues::Expected("an array", *objects));
        return false;
    }
    // Sized once up front, so the reference to an entry stays good while the loop fills it.
    entries_.resize(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i) {
        Entry& entry = entries_[i];
        entry.node = &(*objects)[i];
        // A stand-by name for errors raised before the id is read: a third object lacking its id
        // is reported as "#2".
        entry.id = "#" + std::to_string(i);
        if (!ReadEntry(*entry.node, entry)) return false;
        // emplace keeps the first holder of an id, so on a clash the iterator still gives that
        // object's zero-based position for the message.
        if (auto [it, added] = byId_.emplace(entry.id, i); !added) {
            Fail(entry.id, "id", "the id is used twice (first by object #" + std::to_string(it->second) + ")");
            return false;
        }
    }
    return true;
}

bool DocumentBuilder::ReadEntry(const json& node, Entry& entry) {
    if (!node.is_object()) {
        Fail(entry.id, "", JsonValues::Expected("an object", node));
        return false;
    }
    // The id is read ahead of the other keys, wherever it stands in the object, so that their
    // errors can name the object by it.
    const auto id = node.find("id");
    if (id == node.end()) {
        Fail(entry.id, "id", "is required");
        return false;
    }
    if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
        Fail(entry.id, "id", id->is_string() ? "must not be empty" : JsonValues::Expected("a string", *id));
        return false;
    }
    entry.id = id->get<std::string>();

    for (const auto& item : node.items()) {
        // Named references, not a structured binding: the lambda below captures them.
        const std::string& key = item.key();
        const auto& value = item.value();
        if (IsComment(key)) continue;
        bool known = false;
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) {
            Fail(entry.id, key, "unknown field");
            return false;
        }
        // Reads the current value as a string into out and reports a failure under the current
        // key. Parent and template names must not be empty because the later passes take an empty
        // string to mean the key was absent.
        auto text = [&](std::string& out, bool nonEmpty) {
            if (!value.is_string()) {
                Fail(entry.id, key, JsonValues::Expected("a string", value));
                return false;
            }
            out = value.get<std::string>();
            if (nonEmpty && out.empty()) {
                Fail(entry.id, key, "must not be empty");
                return false;
            }
            return true;
        };
        if (key == "id" || key == "components") {
            continue;  // id read above; components once the objects exist
        } else if (key == "name") {
            // An empty name is allowed: the optional is then set, so the object really is named ""
            // instead of taking its id.
            std::string name;
            if (!text(name, false)) return false;
            entry.name = std::move(name);
        } else if (key == "parent") {
            if (!text(entry.parentId, true)) return false;
        } else if (key == "template") {
            if (!text(entry.templateName, true)) return false;
        } else if (key == "tag") {
            std::string tag;
            if (!text(tag, true)) return false;
            entry.tag = std::move(tag);
        } else if (key == "active") {
            if (!value.is_boolean()) {
                Fail(entry.id, key, JsonValues::Expected("true or false", value));
                return false;
            }
            entry.active = value.get<bool>();
        } else if (key == "layer") {
            long long layer = 0;
            // The int limits make the narrowing cast below lossless.
            if (!JsonValues::ToInt(value, INT_MIN, INT_MAX, layer)) {
                Fail(entry.id, key, JsonValues::Expected("a whole number", value));
                return false;
            }
            entry.layer = static_cast<int>(layer);
        } else if (key == "position") {
            if (!ReadVec3(entry, "position", value, false, entry.position)) return false;
        } else if (key == "rotation") {
            if (!ReadVec3(entry, "rotation", value, false, entry.rotation)) return false;
        } else if (key == "scale") {
            if (!ReadVec3(entry, "scale", value, true, entry.scale)) return false;
        }
    }
    // Just the shape is checked here, which lets AddComponents index the list without testing it
    // again.
    if (const auto components = node.find("components"); components != node.end() && !components->is_array()) {
        Fail(entry.id, "components", JsonValues::Expected("an array", *components));
        return false;
    }
    return true;
}

// With numberAllowed, one number fills all three axes: "scale": 2 gives (2, 2, 2). Otherwise
// exactly three numbers are needed, and out stays untouched on failure.
bool DocumentBuilder::ReadVec3(const Entry& entry, const char* key, const json& value, bool numberAllowed,
                               std::optional<Vec3>& out) {
    float uniform = 0.0f;
    if (numberAllowed && JsonValues::ToFloat(value, uniform)) {
        out = Vec3(uniform);
        return true;
    }
    Vec3 v(0.0f);
    const bool ok = value.is_array() && value.size() == 3 && JsonValues::ToFloat(value[0], v.x) && JsonValues::ToFloat(value[1], v.y) &&
                    JsonValues::ToFloat(value[2], v.z);
    if (!ok) {
        Fail(entry.id, key, JsonValues::Expected(numberAllowed ? "[x, y, z] or a number" : "[x, y, z]", value));
        return false;
    }
    out = v;
    return true;
}

// Runs after all ids are known, so a child may stand before its parent in the document. Once it
// succeeds, following parent from any entry ends at -1, which the loops in CreateObjects depend
// on.
bool DocumentBuilder::LinkParents() {
    for (Entry& entry : entries_) {
        // parent keeps its -1, which marks a root.
        if (entry.parentId.empty()) continue;
        const auto it = byId_.find(entry.parentId);
        if (it == byId_.end()) {
            Fail(entry.id, "parent", "no object has the id '" + entry.parentId + "'");
            return false;
        }
        entry.parent = static_cast<int>(it->second);
    }
    // 0: not seen, 1: on the chain being walked, 2: known to reach a root.
    std::vector<char> state(entries_.size(), 0);
    std::vector<int> chain;
    // Walks up from each entry until a root or an entry seen before. Entries settled by earlier
    // walks stop the climb, so each is visited once and the whole check stays linear.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        chain.clear();
        int j = static_cast<int>(i);
        while (j >= 0 && state[static_cast<std::size_t>(j)] == 0) {
            state[static_cast<std::size_t>(j)] = 1;
            chain.push_back(j);
            j = entries_[static_cast<std::size_t>(j)].parent;
        }
        // Meeting an entry of the current walk closes a loop. With A under B, B under C and C
        // under B, the walk from A marks A, B and C and arrives at B again; the message then reads
        // "B -> C -> B", leaving out A, which merely leads into the loop.
        if (j >= 0 && state[static_cast<std::size_t>(j)] == 1) {
            std::string loop = entries_[static_cast<std::size_t>(j)].id;
            int k = entries_[static_cast<std::size_t>(j)].parent;
            for (; k != j; k = entries_[static_cast<std::size_t>(k)].parent)
                loop += " -> " + entries_[static_cast<std::size_t>(k)].id;
            loop += " -> " + entries_[static_cast<std::size_t>(j)].id;
            Fail(entries_[static_cast<std::size_t>(j)].id, "parent", "the parents form a cycle: " + loop);
            return false;
        }
        // The walk reached a root or a settled entry, so everything on it is settled too.
        for (int c : chain) state[static_cast<std::size_t>(c)] = 2;
    }
    return true;
}

// All objects are made before any component, so components are read against a complete tree.
bool DocumentBuilder::CreateObjects() {
    // Parents first, siblings in document order.
    std::vector<std::size_t> chain;
    // Climbs to the nearest ancestor that already has an object, then creates downwards from
    // there. If entry 0 is a child of entry 2, the chain is 0, 2 and the creation order is 2, 0,
    // then 1; entry 2's own turn finds its object made and does nothing.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        chain.clear();
        for (int j = static_cast<int>(i); j >= 0 && !entries_[static_cast<std::size_t>(j)].object;
             j = entries_[static_cast<std::size_t>(j)].parent)
            chain.push_back(static_cast<std::size_t>(j));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (!CreateObject(entries_[*it])) return false;
    }
    // A separate loop because creation order can differ from document order, and roots_ promises
    // the latter.
    for (Entry& entry : entries_)
        if (entry.parent < 0) roots_.push_back(entry.object);
    // Components are most of the work: progress in twentieths of them.
    const std::size_t step = std::max<std::size_t>(1, entries_.size() / 20);
    // With 45 objects the step is 2, so progress is told after 2, 4, ... 44 and again after 45;
    // the second condition makes sure the final 1.0 is reported. Below 40 objects the step is 1.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!AddComponents(entries_[i])) return false;
        if (progress_ && ((i + 1) % step == 0 || i + 1 == entries_.size()))
            progress_(static_cast<float>(i + 1) / static_cast<float>(entries_.size()));
    }
    return true;
}

// The parent's object must exist already, which CreateObjects guarantees by its order.
bool DocumentBuilder::CreateObject(Entry& entry) {
    Transform* parent = entry.parent >= 0 ? &entries_[static_cast<std::size_t>(entry.parent)].object->transform() : nullptr;
    GameObject* object = nullptr;
    if (!entry.templateName.empty()) {
        std::string why;
        // An empty resolver means this document cannot place templates. A resolver may explain its
        // refusal in why; the plain "no template is named" message covers the case where it does
        // not.
        GameObject* original = templates_ ? templates_(entry.templateName, why) : nullptr;
        if (!original) {
            Fail(entry.id, "template", why.empty() ? "no template is named '" + entry.templateName + "'" : why);
            return false;
        }
        // Checked before Engine::Get so that a missing engine becomes a content error.
        if (!Engine::Exists()) {
            Fail(entry.id, "template", "templates are instantiated through the engine, and none is running");
            return false;
        }
        object = &Engine::Get().Instantiate(*original, scene_);
        if (parent) object->transform().SetParent(parent, false);
    } else {
        object = &scene_.CreateObject(entry.name.value_or(entry.id), parent);
    }
    entry.object = object;
    // For a template this records the root of the copy alone. It is done at once, so created()
    // covers this object even if a later step fails.
    created_.push_back(object);
    // Only fields written in the document are applied; for a template copy the others keep what
    // the copy came with.
    if (entry.name) object->SetName(*entry.name);
    if (entry.tag) object->SetTag(*entry.tag);
    if (entry.layer) object->SetLayer(*entry.layer);
    if (entry.active) object->SetActive(*entry.active);
    // Set after parenting, since these values are relative to the parent.
    Transform& t = object->transform();
    if (entry.position) t.SetLocalPosition(*entry.position);
    if (entry.rotation) t.SetLocalEulerAngles(*entry.rotation);
    if (entry.scale) t.SetLocalScale(*entry.scale);
    return true;
}

// Components are added in list order. Errors carry the position in the field path, as in
// "components[2].type".
bool DocumentBuilder::AddComponents(Entry& entry) {
    const auto list = entry.node->find("components");
    if (list == entry.node->end()) return true;
    for (std::size_t k = 0; k < list->size(); ++k) {
        const json& node = (*list)[k];
        const std::string path = "components[" + std::to_string(k) + "]";
        if (!node.is_object()) {
            Fail(entry.id, path, JsonValues::Expected("an object with a \"type\"", node));
            return false;
        }
        const auto type = node.find("type");
        if (type == node.end() || !type->is_string()) {
            Fail(entry.id, path + ".type", type == node.end() ? "is required" : JsonValues::Expected("a string", *type));
            return false;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const ComponentRegistry::Type* info = registry_.Find(typeName);
        if (!info) {
            Fail(entry.id, path + ".type", "unknown component type '" + typeName + "'");
            return false;
        }
        bool enabled = true;
        if (const auto flag = node.find("enabled"); flag != node.end()) {
            if (!flag->is_boolean()) {
                Fail(entry.id, path + ".enabled", JsonValues::Expected("true or false", *flag));
                return false;
            }
            enabled = flag->get<bool>();
        }
        Component& component = info->create(*entry.object);
        // The reader reports faults and object references to this builder. References are just
        // queued here, because their targets may not have their components yet.
        FieldReader reader(*this, &node, entry.id, path, typeName, FieldRules{});
        if (info->read) info->read(component, reader);
        if (failed()) return false;
        // Comes after read, with the two keys handled in this function passed as extra known
        // names. The failed() test in between keeps a half-read component from going further.
        reader.CheckUnknown({"type", "enabled"});
        if (failed()) return false;
        // Applied last, once the component's own fields have been read.
        if (!enabled) component.SetEnabled(false);
    }
    return true;
}

// Runs last, so a reference may point forwards in the document or at a component added after the
// one holding it.
bool DocumentBuilder::ResolveReferences() {
    for (const Reference& ref : references_) {
        // The table holds this document's ids alone: a template copy is reachable by the id of the
        // entry that placed it, while objects inside the copy are not.
        const auto it = byId_.find(ref.id);
        if (it == byId_.end()) {
            Fail(ref.object, ref.field, "no object has the id '" + ref.id + "'");
            return false;
        }
        GameObject& target = *entries_[it->second].object;
        // Yields the wanted object or component on the target, or null if the target lacks it,
        // which is reported with the type's readable name.
        Object* resolved = ref.resolve(target);
        if (!resolved) {
            Fail(ref.object, ref.field, "the object '" + ref.id + "' has no " + TypeLabel(ref.type));
            return false;
        }
        ref.handle->Reset(resolved);
    }
    return true;
}

}  // namespace engine::detail
