/*
 * Gives every object, copies included, its own life token and next instance id.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(g_nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() = default;

}  // namespace engine
