#pragma once
#include <string>

// Why a catalogue was refused: the file, the member (a path such as
// "ListDataRewrds[3].Type"; empty for the document as a whole) and what was wrong with it.
struct CatalogueError {
    std::string file;
    std::string field;
    std::string message;

    bool empty() const { return message.empty(); }
    // "file: field: message", or "file: message" without a field.
    std::string ToString() const;
};
