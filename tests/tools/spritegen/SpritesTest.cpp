/*
 * Checks the generated pictures: the committed files equal a fresh run of the generator, each
 * listed picture has visible content and loads at its size, and a faulty manifest is refused with
 * a message. The manifest text is handed to DrawAll, which fills a list of pictures in memory or
 * returns false with an error. The same names are then looked up in a library loaded from the
 * committed folder, so list, generator and files are held together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "tests/support/Regeneration.h"
#include "tools/spritegen/SpriteArt.h"

namespace {

const std::filesystem::path kContent = ICONRUSH_SOURCE_CONTENT;

std::string Manifest() {
    // A file that cannot be opened gives an empty string here, not an error.
    std::ifstream in(kContent / "catalogues" / "sprites.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SpritegenTest, CommittedSpritesAreWhatTheGeneratorWrites) {
    for (const std::string& difference :
         testing_support::RegenerationDifferences(SPRITEGEN_BINARY, ICONRUSH_SOURCE_CONTENT, "sprites"))
        ADD_FAILURE() << difference;
}

TEST(SpritegenTest, UsageErrors) {
    EXPECT_EQ(testing_support::RunTool({SPRITEGEN_BINARY}), 2);
    EXPECT_EQ(testing_support::RunTool({SPRITEGEN_BINARY, "--out"}), 2);
}

// Every picture of the list is drawn (not left blank) and the game's library finds it at its size.
TEST(SpritegenTest, EveryListedPictureIsDrawnAndFound) {
    std::vector<spritegen::Picture> pictures;
    std::string error;
    ASSERT_TRUE(spritegen::DrawAll(Manifest(), pictures, error)) << error;
    engine::SpriteLibrary library;
    ASSERT_TRUE(library.LoadFolder(kContent / "sprites", error)) << error;
    // Equal counts also catch a committed picture that has no entry in the list.
    EXPECT_EQ(library.count(), static_cast<int>(pictures.size()));
    for (const spritegen::Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        std::set<std::uint32_t> colours;
        int seen = 0;
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
            // Packs a pixel into one number with red lowest and alpha in the top byte: 255, 0, 0,
            // 255 becomes 0xFF0000FF. The two halves share no bits, so the exclusive or simply
            // joins them, and one colour at two alphas counts twice.
            colours.insert(static_cast<std::uint32_t>(p.rgba[i] | p.rgba[i + 1] << 8 | p.rgba[i + 2] << 16) ^
                           static_cast<std::uint32_t>(p.rgba[i + 3]) << 24);
            if (p.rgba[i + 3] > 32) ++seen;
        }
        // A single flat colour on a uniform clear ground gives two values and fails.
        EXPECT_GT(colours.size(), 2u);
        // At size 64 this is 4096 / 20 = 204, so at least 205 pixels must have an alpha above 32.
        EXPECT_GT(seen, p.size * p.size / 20);
        const auto sprite = library.Find(p.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture()->width(), p.size);
        EXPECT_EQ(sprite->rect().height, static_cast<float>(p.size));
    }
}

TEST(SpritegenTest, AnUnknownShapeOrPatternIsRefused) {
    const struct {
        const char* manifest;
        const char* message;
    } cases[] = {
        {R"({"sprites": [{"name": "x", "shape": "dragon", "size": 64, "colour": "#FFFFFF", "accent": "#000000"}]})",
         "x: unknown shape 'dragon'"},
        {R"({"sprites": [], "textures": [{"name": "t", "pattern": "tartan", "size": 64, "colour": "#FFFFFF", "accent": "#000000"}]})",
         "t: unknown pattern 'tartan'"},
        {R"({"sprites": [], "textures": [{"name": "t", "pattern": "web", "size": 2048, "colour": "#FFFFFF", "accent": "#000000"}]})",
         "t: size 2048 is out of 8"},
    };
    for (const auto& c : cases) {
        std::vector<spritegen::Picture> pictures;
        std::string error;
        EXPECT_FALSE(spritegen::DrawAll(c.manifest, pictures, error)) << c.manifest;
        // The message is searched for within the error, so the size case needs only the beginning
        // of the range it reports.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
