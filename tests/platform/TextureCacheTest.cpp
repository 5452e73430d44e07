// The texture cache: each picture read once, and what it drops.
#include "engine/platform/TextureCache.h"

#include <gtest/gtest.h>

#include "PlatformTestUtil.h"
#include "engine/platform/FileUtils.h"

namespace {

using lge::FileUtils;
using lge::Texture;
using lge::TextureCache;

// Exercises the shared texture cache with real picture files: one texture per file, a byte count
// over what is loaded, sweeping of textures nobody else holds, and retries after a failed load.
// Pictures are found through the data root set here. Since the cache outlives a test, it is
// emptied on both sides, which the exact counts below rely on.
class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance().setDataRoot(std::string(LG_FIXTURE_DIR) + "/platform");
        cache().removeAllTextures();
    }
    void TearDown() override {
        cache().removeAllTextures();
        FileUtils::getInstance().setDataRoot("");
    }
    TextureCache& cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, LoadsEachPictureOnceAndCountsItsMemory) {
    Texture* png = cache().addImage("picture_37x23.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getPixelsWide(), 37u);
    EXPECT_EQ(png->getPixelsHigh(), 23u);
    // The same file by relative and by full name is one texture.
    EXPECT_EQ(cache().addImage(lgtest::platformFixture("picture_37x23.png")), png);
    EXPECT_EQ(cache().addImage("picture_37x23.png"), png);
    EXPECT_EQ(cache().getTextureForKey("picture_37x23.png"), png);

    ASSERT_NE(cache().addImage("alpha_300x5.webp"), nullptr);
    EXPECT_EQ(cache().getLoadedTextureCount(), 2u);
    // Four bytes per pixel, whatever the file format: 37 * 23 * 4 = 3404 and 300 * 5 * 4 = 6000,
    // 9404 bytes together. That is about 0.009 MiB, which the report rounds to 0.01.
    EXPECT_EQ(cache().getTotalPixelBytes(), uint64_t{37 * 23 * 4 + 300 * 5 * 4});
    EXPECT_EQ(cache().getMemoryReport(), "textures: 2, 0.01 MiB");
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsOnlyWhatOthersHold) {
    // This counted reference is what saves the picture from the sweep. The two loaded next are
    // held by the cache alone.
    lge::Ptr<Texture> held = cache().addImage("picture_37x23.png");
    ASSERT_TRUE(held);
    ASSERT_NE(cache().addImage("lossy_37x23.webp"), nullptr);
    ASSERT_NE(cache().addImage("sheet.png"), nullptr);

    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getLoadedTextureCount(), 1u);
    EXPECT_EQ(cache().getTextureForKey("picture_37x23.png"), held.get());
    EXPECT_EQ(cache().getTextureForKey("sheet.png"), nullptr);

    // Once the holder lets go, the next sweep drops it too; the holder's copy stayed valid.
    EXPECT_EQ(held->getPixelsWide(), 37u);
    // Lets go of the last outside reference; the cache's own does not count as a use, so the next
    // sweep removes the texture.
    held.reset();
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getLoadedTextureCount(), 0u);
    EXPECT_EQ(cache().getTotalPixelBytes(), 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesAreNullLoggedOnceAndRetriedLater) {
    lgtest::TempDir folder;
    const std::string later = folder.file("downloaded.png");
    const std::string broken = folder.file("broken.png");
    lgtest::writeFile(broken, "<html>not found</html>");

    lgtest::LogCapture log;
    // Three rounds over the same names: each call returns null again, yet the log must hold one
    // line per name, so a picture requested every frame cannot flood it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(cache().addImage("no_such_picture.png"), nullptr);
        EXPECT_EQ(cache().addImage(later), nullptr);
        EXPECT_EQ(cache().addImage(broken), nullptr);
    }
    EXPECT_EQ(cache().addImage(""), nullptr);
    EXPECT_EQ(log.countContaining("no_such_picture.png"), 1u);
    EXPECT_EQ(log.countContaining("downloaded.png"), 1u);
    EXPECT_EQ(log.countContaining("broken.png is not a picture"), 1u);
    EXPECT_EQ(cache().getLoadedTextureCount(), 0u);

    // A failure is not cached: once the file is there, it loads.
    lgtest::writeFile(later, lgtest::readFile(lgtest::platformFixture("sheet.png")));
    // The earlier failures for this path silence repeated log lines but must not block the load
    // itself. The width of 64 shows that the copied sheet was really decoded.
    Texture* texture = cache().addImage(later);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64u);
}

// The release callback is a plain function pointer and cannot carry state, so the count lives at
// file level and the test resets it first.
int backendDeletions = 0;
// Must match how the test allocates its handles, with new int.
void countDeletion(void* handle) {
    ++backendDeletions;
    delete static_cast<int*>(handle);
}

TEST_F(TextureCacheTest, TheBackendSlotIsReleasedWithTheTextureAndOnReplacement) {
    backendDeletions = 0;
    Texture* texture = cache().addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    // The texture takes over the handle together with the function that frees it. Setting the
    // second handle therefore frees the first at once, and the test must not delete either one.
    texture->setBackendHandle(new int(1), &countDeletion);
    texture->setBackendHandle(new int(2), &countDeletion);
    EXPECT_EQ(backendDeletions, 1);
    EXPECT_EQ(*static_cast<int*>(texture->getBackendHandle()), 2);
    // The cache holds the last reference, so removing the texture destroys it and frees the second
    // handle. The texture pointer must not be used after this line.
    cache().removeAllTextures();
    EXPECT_EQ(backendDeletions, 2);
}

}  // namespace
