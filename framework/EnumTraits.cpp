/*
 * Throws std::invalid_argument with a text such as "99 is not a member of BotState".
 */
#include "framework/EnumTraits.h"

#include <stdexcept>
#include <string>

void ThrowNotAMember(std::string_view typeName, std::int64_t value) {
    throw std::invalid_argument(std::to_string(value) + " is not a member of " + std::string(typeName));
}
