#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/FieldReader.h"

namespace engine {

// A JSON document of settings that is not a scene: a catalogue, a stored record. Parsed whole
// (a syntax error or a key given twice is refused), then read by one FieldReader over its top
// object under the given rules:
//
//   FieldDocument document("DataShop.json", text, {.required = true});
//   document.Read([&](const FieldReader& r) { READ_FIELDS(r, shop, items, prices); });
//   if (!document.error().empty()) ... document.error().ToString()
//
// The error names the file and the field path ("items[2].price"); there is no object.
class FieldDocument {
public:
    FieldDocument(std::string file, std::string_view text, FieldRules rules = {});
    ~FieldDocument();
    FieldDocument(const FieldDocument&) = delete;
    FieldDocument& operator=(const FieldDocument&) = delete;

    // read(const FieldReader&) reads the top object; then fields nobody read are refused (unless
    // the rules keep them). False on the first fault, also when the text did not parse.
    template <class F>
    bool Read(F&& read) {
        FieldReader root;
        if (!Begin(root)) return false;
        read(static_cast<const FieldReader&>(root));
        return Finish(root);
    }
    const ContentError& error() const;

private:
    struct State;
    bool Begin(FieldReader& root);
    bool Finish(const FieldReader& root);

    std::unique_ptr<State> state_;
};

}  // namespace engine
