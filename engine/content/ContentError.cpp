/*
 * Joins the filled parts of an error into one line, with "<content>" standing in for an empty file
 * name.
 */
#include "engine/content/ContentError.h"

namespace engine {

std::string ContentError::ToString() const {
    std::string out = file.empty() ? std::string("<content>") : file;
    out += ": ";
    if (!object.empty()) out += "object '" + object + "'" + (field.empty() ? ": " : ", ");
    if (!field.empty()) out += "field '" + field + "': ";
    out += message;
    return out;
}

}  // namespace engine
