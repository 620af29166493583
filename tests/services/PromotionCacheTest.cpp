// Cache file names come from downloaded answers: only plain names become paths, and those stay
// inside the cache folders.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/storage/Prefs.h"
#include "services/PromotionCache.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(PromotionCacheTest, OnlyPlainNamesAreSafe) {
    // The longest accepted name has 128 characters; the list below holds one of 129, so the limit
    // is pinned from both sides.
    for (const std::string& name : {std::string("com.studio.kart"), std::string("A-b_c.9"), std::string(128, 'a')})
        EXPECT_TRUE(PromotionCache::IsSafeName(name)) << name;
    // The explicit length of 3 keeps the zero byte in the name; built from the literal alone it
    // would be just `a`, which is a plain name.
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
    // The image carries the Id after the package name, so creatives of one package get separate
    // pictures; the video leaves the Id out, so they share one file.
    EXPECT_EQ(cache.ImagePath(config)->generic_string(), "/data/AppPromotion/Image/com.studio.kart12");
    EXPECT_EQ(cache.VideoPath(config)->generic_string(), "/data/AppPromotion/Video/com.studio.kart.mp4");
    // An unsafe package name gives no path at all rather than a cleaned-up one.
    config.PackageName = "../../etc";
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
    // The second text is shorter than the first, so bytes left over from the old file would show
    // in the comparison.
    ASSERT_TRUE(PromotionCache::Write(path, "second", &error)) << error;
    const auto bytes = PromotionCache::Read(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
    EXPECT_FALSE(PromotionCache::Read(dir.path() / "missing"));
}

TEST(PromotionCacheTest, VersionsAreKeptPerPackage) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    EXPECT_EQ(PromotionCache::CachedVersion("com.a"), 0);
    PromotionCache::SetCachedVersion("com.a", 4);
    EXPECT_EQ(PromotionCache::CachedVersion("com.a"), 4);
    EXPECT_EQ(PromotionCache::CachedVersion("com.b"), 0);
    // Pins the stored key itself: under another prefix, versions already saved would read as 0.
    EXPECT_EQ(engine::Prefs::GetInt("TamberPromoVersion_com.a"), 4);
    engine::Prefs::Close();
}

}  // namespace
