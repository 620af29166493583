#pragma once
#include <deque>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelgen/V3.h"

namespace levelgen {

// Builds one content document (a scene or a template) object by object, in the engine's
// format. Fields left at the engine's defaults are not written.
class Document {
public:
    class Object {
    public:
        explicit Object(std::string id) : id_(std::move(id)) {}
        Object& Name(const std::string& name);
        Object& Parent(const std::string& parentId);
        Object& Template(const std::string& templateName);
        Object& Tag(const std::string& tag);
        Object& Active(bool active);
        Object& Position(V3 position);
        Object& Rotation(V3 euler);
        Object& Scale(V3 scale);
        Object& Scale(double uniform) { return Scale(V3{uniform, uniform, uniform}); }
        // Appends a component ({"type": ..., settings}).
        Object& Add(nlohmann::json component);

        const std::string& id() const { return id_; }
        nlohmann::json ToJson() const;

    private:
        std::string id_;
        nlohmann::json fields_ = nlohmann::json::object();
        nlohmann::json components_ = nlohmann::json::array();
    };

    // A new object; ids are unique within a document (a repeated id is a bug of the
    // generator and throws).
    Object& Add(const std::string& id);
    bool Has(const std::string& id) const { return index_.count(id) > 0; }
    int count() const { return static_cast<int>(objects_.size()); }

    // {"_note": note, "objects": [...]}, objects in the order they were added.
    nlohmann::json ToJson(const std::string& note) const;

private:
    std::deque<Object> objects_;  // stable addresses for the references handed out
    std::map<std::string, int> index_;
};

// The JSON of one vector.
nlohmann::json ToJson(V3 v);

}  // namespace levelgen
