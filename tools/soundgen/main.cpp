// soundgen --out CONTENT: writes every sound of the game below CONTENT/sounds as Ogg Vorbis,
// each brought to its category's loudness, the same bytes on every run, and removes sound
// files it no longer writes.
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <system_error>

#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/VorbisEncoder.h"

namespace fs = std::filesystem;

namespace {

// Music is a large share of the download: a lower quality suits its plain synth voices.
float Quality(soundgen::Category category) { return category == soundgen::Category::Music ? -0.1f : 0.2f; }

std::uint32_t Serial(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// The clip at its loudness target, encoded. The codec moves loudness and peaks a little
// (noisy sounds most), so the file is decoded, measured again and corrected until what a
// player hears meets its category.
std::string Encode(const std::string& name, soundgen::Clip clip) {
    using soundgen::Loudness;
    constexpr double kMargin = 0.2;  // dB under the ceiling to aim at
    Loudness::Apply(clip, Loudness::GainDb(Loudness::Of(clip), clip.category, Loudness::kCeilingDbtp - kMargin));
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string bytes = soundgen::VorbisEncoder::Encode(clip, Quality(clip.category), Serial(name));
        const Loudness::Measure heard = Loudness::Of(soundgen::VorbisEncoder::Decode(bytes, clip.category));
        if (Loudness::Meets(heard, clip.category)) return bytes;
        Loudness::Apply(clip, Loudness::GainDb(heard, clip.category, Loudness::kCeilingDbtp - kMargin));
    }
    throw std::runtime_error(name + ": its loudness does not settle on its target");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: soundgen --out CONTENT_FOLDER\n";
        return 2;
    }
    const fs::path root = fs::path(argv[2]) / "sounds";
    try {
        std::set<fs::path> written;
        for (auto& [name, clip] : soundgen::Sounds::All()) {
            const fs::path file = root / (name + ".ogg");
            fs::create_directories(file.parent_path());
            const std::string bytes = Encode(name, std::move(clip));
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << bytes;
            if (!out) throw std::runtime_error("cannot write " + file.string());
            written.insert(file);
        }
        std::error_code ec;
        std::set<fs::path> stale;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const auto ext = it->path().extension();
            if (it->is_regular_file() && (ext == ".wav" || ext == ".ogg") && !written.count(it->path())) stale.insert(it->path());
        }
        for (const fs::path& file : stale) fs::remove(file);
        std::cout << "soundgen: " << written.size() << " sounds in " << root.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
