#pragma once
#include <string>
#include <typeindex>

namespace engine {

class GameObject;
class HandleBase;
class Object;

namespace detail {

// Where a FieldReader sends what it cannot settle alone: the document's first fault, and the
// references that wait for the whole document to be built.
class FieldSink {
public:
    struct Reference {
        HandleBase* handle;
        std::string id;
        std::string object;
        std::string field;
        Object* (*resolve)(GameObject&);
        std::type_index type;
    };

    // Keeps the first fault only: the first error is the one worth reading.
    virtual void Fail(const std::string& object, const std::string& field, std::string message) = 0;
    virtual bool failed() const = 0;
    // False when the document has no objects to point at (the reader then fails the field).
    virtual bool AddReference(Reference reference) = 0;

protected:
    ~FieldSink() = default;
};

}  // namespace detail
}  // namespace engine
