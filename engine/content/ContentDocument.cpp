/*
 * Loads a file's bytes unchanged into a document, turning each failure into an error that carries
 * the path.
 */
#include "engine/content/ContentDocument.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ContentDocument::Read(const std::filesystem::path& path, ContentDocument& out, ContentError& error) {
    out.file = path.string();
    out.text.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = {out.file, "", "", "no such file"};
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {out.file, "", "", "cannot open the file"};
        return false;
    }
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets failbit on the target, so an empty
    // file skips it and succeeds with empty text.
    if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    if (in.bad()) {
        error = {out.file, "", "", "cannot read the file"};
        return false;
    }
    out.text = std::move(text).str();
    return true;
}

}  // namespace engine
