// The picture cache: a picture rasterised once is read back on the next launch, pixel
// for pixel; a damaged, foreign or oversized file is ignored and the picture drawn
// again; the folder stays under its budget.
#include "engine/render/RasterCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/SpriteAssets.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// The cache folder and budget are static settings of RasterCache, shared by whatever runs in the
// process, so each test starts by pointing them at its own temporary folder and ends by unsetting
// the folder.
class RasterCacheTest : public RenderFixture {
 protected:
  // The base class must run first, because it makes the dir_ that the cache path is built from.
  // The cache folder is only named here, not created, which the last test relies on.
  void SetUp() override {
    RenderFixture::SetUp();
    cache_ = dir_ / "cache";
    RasterCache::SetFolder(cache_.string());
    RasterCache::SetBudget(RasterCache::kDefaultBudget);
    WriteSolidSvg("square", "#3366cc", 10, 10);
  }
  // The cache is cut off from the folder before the base class deletes dir_, since the static
  // setting outlives the fixture.
  void TearDown() override {
    RasterCache::SetFolder("");
    RenderFixture::TearDown();
  }
  // Whether two surfaces hold the same pixels.
  static bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    // A null surface counts as different, so a failed draw fails the expectation instead of
    // crashing the comparison.
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    // Rows are compared one at a time because the pitch may include padding, whose bytes mean
    // nothing. Four bytes a pixel are assumed.
    for (int y = 0; y < a->h; ++y)
      if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                      static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
        return false;
    return true;
  }
  // Returns an empty list when the folder does not exist: the error code overloads report the
  // failure instead of throwing. The order of the paths is unspecified.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(cache_, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
    return out;
  }
  // The caller owns the surface returned and must free it.
  SDL_Surface* Draw(int size) { return SpriteAssets::Rasterise(SpriteAssets::Find("square"), size); }
  fs::path cache_;
};

TEST_F(RasterCacheTest, APictureRasterisedOnceIsReadBackPixelForPixel) {
  // The counters are static too, so tests compare differences, not absolute values.
  const auto before = RasterCache::Counts();
  SDL_Surface* first = Draw(48);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_EQ(RasterCache::Counts().stores, before.stores + 1);

  SDL_Surface* second = Draw(48);  // as at the next launch: nothing rasterised
  EXPECT_EQ(RasterCache::Counts().hits, before.hits + 1);
  EXPECT_EQ(RasterCache::Counts().stores, before.stores + 1);
  EXPECT_TRUE(SamePixels(first, second));

  // Another size, or other bytes, is another picture.
  SDL_Surface* other = Draw(64);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->w, 64);
  WriteSolidSvg("square", "#cc3333", 10, 10);
  SDL_Surface* recoloured = Draw(48);
  EXPECT_FALSE(SamePixels(first, recoloured));
  // The blue picture at 48 and 64 and the red one at 48. The old blue file stays although its
  // source has changed.
  EXPECT_EQ(Files().size(), 3u);
  for (SDL_Surface* s : {first, second, other, recoloured}) SDL_FreeSurface(s);
}

TEST_F(RasterCacheTest, DamagedOrForeignFilesAreIgnoredAndThePictureDrawnAgain) {
  SDL_Surface* fresh = Draw(32);
  ASSERT_NE(fresh, nullptr);
  ASSERT_EQ(Files().size(), 1u);
  const fs::path file = Files().front();
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Keeps every offset patched below, the highest being bytes 32 to 35, inside the file.
  ASSERT_GT(good.size(), 56u);
  auto at = [&](size_t i, char v) {
    std::string s = good;
    s[i] = v;
    return s;
  };
  // Writes the value in the machine's own byte order, through memcpy because the string gives no
  // alignment promise.
  auto u32At = [&](size_t i, uint32_t v) {
    std::string s = good;
    std::memcpy(s.data() + i, &v, 4);
    return s;
  };
  // Each case builds its bytes from the untouched copy, so one case's damage never carries over
  // into the next.
  struct Case {
    const char* what;
    std::function<std::string()> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", [] { return std::string(); }},
      {"half a header", [&] { return good.substr(0, 20); }},
      {"short pixels", [&] { return good.substr(0, good.size() - 7); }},
      {"longer than it says", [&] { return good + "extra"; }},
      {"another magic", [&] { return at(0, 'X'); }},
      {"another version", [&] { return u32At(4, 99); }},
      {"another picture's key", [&] { return at(9, static_cast<char>(good[9] ^ 0x5a)); }},
      {"a width out of range", [&] { return u32At(24, 1u << 30); }},
      {"a zero height", [&] { return u32At(28, 0); }},
      {"a format of 2 bytes", [&] { return u32At(32, SDL_PIXELFORMAT_RGB565); }},
      {"a flipped pixel", [&] { return at(good.size() - 1, static_cast<char>(good.back() ^ 1)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream is closed at the end of this statement, so the damaged bytes are on
    // disk before Draw looks for them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes();
    const auto before = RasterCache::Counts();
    SDL_Surface* s = Draw(32);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(SamePixels(fresh, s));
    EXPECT_EQ(RasterCache::Counts().hits, before.hits) << "a bad file was taken";
    EXPECT_EQ(RasterCache::Counts().stores, before.stores + 1) << "the picture was not stored again";
    SDL_FreeSurface(s);
  }
  // A folder where the file should be: drawn anyway, nothing thrown.
  fs::remove(file);
  // A directory of the same name can neither be read as a picture nor be overwritten by one.
  fs::create_directories(file);
  SDL_Surface* s = Draw(32);
  EXPECT_TRUE(SamePixels(fresh, s));
  SDL_FreeSurface(s);
  SDL_FreeSurface(fresh);
}

TEST_F(RasterCacheTest, TheFolderStaysUnderItsBudgetLeastRecentlyUsedFirst) {
  // One 64-pixel square is 16 KiB of pixels: room for about four.
  RasterCache::SetBudget(4 * 64 * 64 * 4 + 4 * 56);
  // The eight pictures hold 133,296 bytes of pixels, about twice the budget of 65,760, so older
  // files have to go.
  for (int size = 61; size <= 68; ++size) SDL_FreeSurface(Draw(size));
  uint64_t total = 0;
  // The limit checked is four of the largest pictures, 74,208 bytes, slightly above the budget
  // itself. The count after it rules out a cache that stays small by throwing nearly everything
  // away.
  for (const auto& f : Files()) total += fs::file_size(f);
  EXPECT_LE(total, 4u * 68 * 68 * 4 + 4 * 56);
  EXPECT_GE(Files().size(), 2u);
  // The newest is still there: drawing it again is a hit.
  const auto before = RasterCache::Counts();
  SDL_FreeSurface(Draw(68));
  EXPECT_EQ(RasterCache::Counts().hits, before.hits + 1);
}

TEST_F(RasterCacheTest, WithoutAFolderNothingIsWritten) {
  RasterCache::SetFolder("");
  SDL_Surface* s = Draw(40);
  ASSERT_NE(s, nullptr);
  SDL_FreeSurface(s);
  EXPECT_FALSE(fs::exists(cache_));
}

}  // namespace
}  // namespace engine::test
