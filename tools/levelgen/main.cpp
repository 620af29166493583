// levelgen --out <content folder>: writes the scene list, the level scenes and the templates.
#include <iostream>
#include <string>

#include "tools/levelgen/ContentWriter.h"

int main(int argc, char** argv) {
    std::string out;
    // A repeated --out keeps the last folder, while --help returns at once, even after a valid
    // --out, and nothing is written.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An --out with no value after it fails this test and lands in the unknown-argument
        // branch, so it ends with exit code 2.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: levelgen --out <content folder>\n"
                         "Writes scenes.json, the level scenes in scenes/ and the templates in templates/.\n";
            return 0;
        } else {
            std::cerr << "levelgen: unknown argument '" << arg << "'\nusage: levelgen --out <content folder>\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "usage: levelgen --out <content folder>\n";
        return 2;
    }
    std::string error;
    // Exit code 1 means the writing failed; 2 is kept for bad arguments.
    if (!levelgen::ContentWriter::Write(out, error)) {
        std::cerr << "levelgen: " << error << "\n";
        return 1;
    }
    return 0;
}
