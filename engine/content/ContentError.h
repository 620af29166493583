#pragma once
#include <string>

namespace engine {

// Why a content document was refused: the file, the object (its id, or "#n" for the n-th entry
// of "objects" when it has no usable id) and the field, each empty when it does not apply.
struct ContentError {
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    bool empty() const { return message.empty(); }
    // "<file>: object '<object>', field '<field>': <message>", leaving out the parts that are empty.
    std::string ToString() const;
};

}  // namespace engine
