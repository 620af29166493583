/*
 * Parses a settings text once, in the constructor, and lets a reader walk the resulting JSON.
 * Parse errors and field errors share one slot in the heap-held state, which also serves as the
 * reader's sink. Begin hands out the root reader, and Finish turns the slot into the final
 * verdict.
 */
#include "engine/content/FieldDocument.h"

#include <nlohmann/json.hpp>

#include "engine/content/detail/FieldSink.h"
#include "engine/content/detail/JsonValues.h"

namespace engine {

struct FieldDocument::State final : detail::FieldSink {
    std::string file;
    FieldRules rules;
    nlohmann::json json;
    bool parsed = false;
    ContentError error;

    void Fail(const std::string& object, const std::string& field, std::string message) override {
        // The first fault wins; later ones, often its consequences, are dropped.
        if (!failed()) error = {file, object, field, std::move(message)};
    }
    bool failed() const override { return !error.empty(); }
    // A settings document has no objects to point at.
    bool AddReference(Reference) override { return false; }
};

FieldDocument::FieldDocument(std::string file, std::string_view text, FieldRules rules)
    : state_(std::make_unique<State>()) {
    state_->file = std::move(file);
    state_->rules = rules;
    state_->parsed = detail::JsonValues::Parse(text, state_->file, state_->json, state_->error);
}

FieldDocument::~FieldDocument() = default;

const ContentError& FieldDocument::error() const { return state_->error; }

bool FieldDocument::Begin(FieldReader& root) {
    if (!state_->parsed || state_->failed()) return false;
    if (!state_->json.is_object()) {
        state_->Fail("", "", detail::JsonValues::Expected("an object", state_->json));
        return false;
    }
    // The reader points into state_, so it must not be used after this document is gone.
    root = FieldReader(*state_, &state_->json, "", "", "", state_->rules);
    return true;
}

bool FieldDocument::Finish(const FieldReader& root) {
    // Must follow the caller's reads, because a key not yet read would be refused as unknown.
    root.CheckUnknown();
    return !state_->failed();
}

}  // namespace engine
