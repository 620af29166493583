// Cache file names come from downloaded answers: only plain names become paths, and those stay
// inside the cache folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "engine/storage/Prefs.h"
#include "services/PromotionCache.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks how downloaded promotion pictures and videos are named, stored and cleared away on disk.
// A package name has to pass the name check before it yields a path; the path then serves writing,
// reading and marking a file as used. Pruning first drops files that match no listed app, then
// trims the rest to a byte budget by age, taking a file's modification time as its last use.
// Versions are kept apart from the files, in the preferences, which must be open before they are
// read or set. Tests that touch the disk work in a temporary folder of their own.
TEST(PromotionCacheTest, OnlyPlainNamesAreSafe) {
    // The 128 letters here and the 129 in the refused list fix the longest accepted name from both
    // sides.
    for (const std::string& name : {std::string("com.studio.kart"), std::string("A-b_c.9"), std::string(128, 'a')})
        EXPECT_TRUE(PromotionCache::IsSafeName(name)) << name;
    // The name with a zero byte is given its length, 3; without it the string would end at "a",
    // which is a plain name.
    for (const std::string& name : {std::string(), std::string("../x"), std::string(".."), std::string("."),
                                   std::string(".hidden"), std::string("/abs"), std::string("a/b"), std::string("a\\b"),
                                   std::string("a\0b", 3), std::string("a b"), std::string("é"), std::string(129, 'a'),
                                   std::string("C:x")})
        EXPECT_FALSE(PromotionCache::IsSafeName(name)) << name;
}

TEST(PromotionCacheTest, CreativesAreNamedAsTheGameNamesThem) {
    const PromotionCache cache("/data");
    PromotionConfig config;
    config.PackageName = "com.studio.kart";
    config.Id = 12;
    // A picture's name ends in the id, with no extension, while a video's leaves the id out, so
    // entries of one package share a single video.
    EXPECT_EQ(cache.ImagePath(config)->generic_string(), "/data/AppPromotion/Image/com.studio.kart12");
    EXPECT_EQ(cache.VideoPath(config)->generic_string(), "/data/AppPromotion/Video/com.studio.kart.mp4");
    config.PackageName = "../../etc";
    // An unsafe package gives an empty result instead of a path, so callers have to test it before
    // dereferencing.
    EXPECT_FALSE(cache.ImagePath(config));
    EXPECT_FALSE(cache.VideoPath(config));
}

TEST(PromotionCacheTest, WritingReplacesTheFileWhole) {
    testing_support::TempDir dir;
    const PromotionCache cache(dir.path());
    PromotionConfig config;
    config.PackageName = "com.studio.kart";
    const auto path = *cache.ImagePath(config);
    std::string error;
    ASSERT_TRUE(PromotionCache::Write(path, "first picture", &error)) << error;
    // Shorter than the first text on purpose: writing over the old bytes in place would leave its
    // tail behind.
    ASSERT_TRUE(PromotionCache::Write(path, "second", &error)) << error;
    const auto bytes = PromotionCache::Read(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
    // No half-written sibling may remain after a successful write.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    EXPECT_FALSE(PromotionCache::Read(dir.path() / "missing"));
}

TEST(PromotionCacheTest, VersionsAreKeptPerPackage) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    // A package with no stored version reads as 0, not as an error.
    EXPECT_EQ(PromotionCache::CachedVersion("com.a"), 0);
    PromotionCache::SetCachedVersion("com.a", 4);
    EXPECT_EQ(PromotionCache::CachedVersion("com.a"), 4);
    EXPECT_EQ(PromotionCache::CachedVersion("com.b"), 0);
    // Pins the key as stored; under another key, versions already saved would read as 0.
    EXPECT_EQ(engine::Prefs::GetInt("TamberPromoVersion_com.a"), 4);
    engine::Prefs::Close();
}

}  // namespace

namespace {

// Fills just the two fields that file names are built from.
PromotionConfig Config(const std::string& package, int id) {
    PromotionConfig config;
    config.PackageName = package;
    config.Id = id;
    return config;
}

void Put(const std::filesystem::path& file, std::size_t bytes, int minutesAgo) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
    // Set after the write, which would otherwise stamp the file with the present; the stream is a
    // temporary and has closed by now.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}

// Files of apps the answer no longer lists go (other apps, an old id, a half-written file); the
// rest keeps to its budget, the least recently used going first; nothing beside the folders
// is touched.
TEST(PromotionCacheTest, PruneKeepsTheAnswersAppsWithinTheBudget) {
    testing_support::TempDir dir;
    const PromotionCache cache(dir.path());
    const std::vector<PromotionConfig> apps = {Config("com.a", 1), Config("com.b", 2), Config("com.c", 3)};
    Put(*cache.ImagePath(apps[0]), 100, 30);
    Put(*cache.VideoPath(apps[1]), 100, 10);
    Put(*cache.ImagePath(apps[2]), 100, 20);
    // The stray files are the newest of all, so they can only go because of their names, not their
    // age.
    Put(cache.ImageFolder() / "com.a0", 10, 1);  // the same app's old id
    Put(cache.VideoFolder() / "com.gone.mp4", 10, 1);
    Put(cache.VideoFolder() / "com.b.mp4.part", 10, 1);
    Put(dir.path() / "AppPromotion" / "beside.txt", 10, 90);
    // The three listed files hold 300 bytes; dropping the one 30 minutes old leaves 200, within
    // 250, so the other two stay.
    cache.Prune(apps, 250);
    const auto exists = [](const std::filesystem::path& p) { return std::filesystem::exists(p); };
    EXPECT_FALSE(exists(*cache.ImagePath(apps[0]))) << "the least recently used goes first";
    EXPECT_TRUE(exists(*cache.VideoPath(apps[1])));
    EXPECT_TRUE(exists(*cache.ImagePath(apps[2])));
    EXPECT_FALSE(exists(cache.ImageFolder() / "com.a0"));
    EXPECT_FALSE(exists(cache.VideoFolder() / "com.gone.mp4"));
    EXPECT_FALSE(exists(cache.VideoFolder() / "com.b.mp4.part"));
    // Oldest of all at 90 minutes, yet kept, since it lies outside both cache folders.
    EXPECT_TRUE(exists(dir.path() / "AppPromotion" / "beside.txt"));

    // A use makes a file the newest: the next trim takes the other.
    PromotionCache::Touch(*cache.ImagePath(apps[2]));
    // The 200 bytes left must come under 150, so one file goes: the video, 10 minutes old, now
    // that the picture has been touched.
    cache.Trim(150);
    EXPECT_TRUE(exists(*cache.ImagePath(apps[2])));
    EXPECT_FALSE(exists(*cache.VideoPath(apps[1])));
}

// Links in the cache folders are neither followed nor removed by a prune: what they point at
// stays as it was.
TEST(PromotionCacheTest, PruneLeavesLinksAndWhatTheyPointAt) {
    testing_support::TempDir dir;
    const PromotionCache cache(dir.path());
    Put(dir.path() / "precious.txt", 10, 1);
    std::filesystem::create_directories(cache.ImageFolder());
    // Named like an ordinary cached picture, so the name alone does not set it apart.
    std::filesystem::create_symlink(dir.path() / "precious.txt", cache.ImageFolder() / "com.link1");
    // No apps and no budget is the harshest prune: an ordinary file in the folder would have no
    // reason to stay.
    cache.Prune({}, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "precious.txt"));
}

}  // namespace
