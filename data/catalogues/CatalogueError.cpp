/*
 * Formats a catalogue fault as one line of text.
 */
#include "data/catalogues/CatalogueError.h"

std::string CatalogueError::ToString() const {
    if (field.empty()) return file + ": " + message;
    return file + ": " + field + ": " + message;
}
