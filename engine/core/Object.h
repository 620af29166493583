#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Shared liveness marker: handles hold a weak reference to it and read as empty once the
// object that owns it is gone.
struct LifeToken {};

// Base of every engine object (game objects and components): a unique instance id and the
// liveness token weak handles observe. Copying an object gives the copy an identity of its own.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::int64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
    std::int64_t instanceId_;
};

}  // namespace engine
