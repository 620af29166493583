/*
 * Collects each object's settings straight into JSON through chained setters, then joins them into
 * one document. The setters skip or erase values equal to the engine's defaults, so the output
 * holds only what differs. Document::Add hands out a reference to the stored object, and changes
 * made through it count until ToJson copies the fields out.
 */
#include "tools/levelgen/Document.h"

#include <stdexcept>

namespace levelgen {

nlohmann::json ToJson(V3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// A name equal to the id is left out.
Document::Object& Document::Object::Name(const std::string& name) {
    if (name != id_) fields_["name"] = name;
    return *this;
}

Document::Object& Document::Object::Parent(const std::string& parentId) {
    fields_["parent"] = parentId;
    return *this;
}

Document::Object& Document::Object::Template(const std::string& templateName) {
    fields_["template"] = templateName;
    return *this;
}

Document::Object& Document::Object::Tag(const std::string& tag) {
    if (tag != "Untagged") fields_["tag"] = tag;
    return *this;
}

Document::Object& Document::Object::Active(bool active) {
    if (!active) fields_["active"] = false;
    else fields_.erase("active");
    return *this;
}

// Zero erases the field, so a later call can undo an earlier one. The free ToJson needs its
// namespace here because the member ToJson hides it.
Document::Object& Document::Object::Position(V3 position) {
    if (position == V3{}) fields_.erase("position");
    else fields_["position"] = levelgen::ToJson(position);
    return *this;
}

Document::Object& Document::Object::Rotation(V3 euler) {
    if (euler == V3{}) fields_.erase("rotation");
    else fields_["rotation"] = levelgen::ToJson(euler);
    return *this;
}

// Three forms: {1, 1, 1} is dropped, {2, 2, 2} becomes the single number 2, and {1, 2, 1} becomes
// an array.
Document::Object& Document::Object::Scale(V3 scale) {
    if (scale == V3{1.0, 1.0, 1.0}) fields_.erase("scale");
    else if (scale.x == scale.y && scale.y == scale.z) fields_["scale"] = scale.x;
    else fields_["scale"] = levelgen::ToJson(scale);
    return *this;
}

Document::Object& Document::Object::Add(nlohmann::json component) {
    components_.push_back(std::move(component));
    return *this;
}

nlohmann::json Document::Object::ToJson() const {
    nlohmann::json out = fields_;
    out["id"] = id_;
    if (!components_.empty()) out["components"] = components_;
    return out;
}

Document::Object& Document::Add(const std::string& id) {
    // Throwing before anything is stored keeps index_ and objects_ in step.
    if (id.empty() || index_.count(id) > 0) throw std::logic_error("levelgen: object id '" + id + "' is empty or repeated");
    // The size before the append is the new object's position: 0 for the first.
    index_[id] = static_cast<int>(objects_.size());
    return objects_.emplace_back(id);
}

nlohmann::json Document::ToJson(const std::string& note) const {
    nlohmann::json out = nlohmann::json::object();
    // Sorted keys put "_note" ahead of "objects", so the note opens the file.
    if (!note.empty()) out["_note"] = note;
    nlohmann::json objects = nlohmann::json::array();
    for (const Object& object : objects_) objects.push_back(object.ToJson());
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace levelgen
