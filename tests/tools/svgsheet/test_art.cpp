// The sprite set as the game loads it: every manifest entry rasterises, clips swap without
// jitter, and the scrolling strips wrap without a visible seam.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tools/svgsheet/raster/Manifest.h"
#include "tools/svgsheet/raster/SvgRaster.h"

namespace fs = std::filesystem;
using namespace zanshin::art;

namespace {

// ZANSHIN_ASSETS overrides the asset folder; without it the path is relative to the working
// directory.
fs::path SpritesDir() {
  const char* root = std::getenv("ZANSHIN_ASSETS");
  return fs::path(root != nullptr ? root : "assets") / "sprites";
}

// Loads on the first call and keeps the result for every later test in the process. After a failed
// load the tests get an empty manifest, so loops over it visit nothing and the non-empty and count
// checks have to catch it.
const Manifest& TheManifest() {
  static const Manifest m = [] {
    std::string error;
    auto loaded = LoadManifest(SpritesDir() / "manifest.json", error);
    if (!loaded) {
      // ADD_FAILURE records the error and carries on, where a fatal ASSERT would not compile in a
      // lambda that returns a value.
      ADD_FAILURE() << error;
      return Manifest{};
    }
    return *loaded;
  }();
  return m;
}

// Lowest row holding a clearly visible pixel, or -1.
int LowestOpaqueRow(const Image& img) {
  // Rows count downwards, so scanning from the bottom makes the first hit the answer. Alpha sits
  // in the top byte; asking for more than 128 leaves out faint antialiased edges.
  for (int y = img.h - 1; y >= 0; --y)
    for (int x = 0; x < img.w; ++x)
      if ((img.At(x, y) >> 24) > 128) return y;
  return -1;
}

// With equal heights the ridge meets itself when the strip repeats; with unequal ones the join has
// a step as tall as their difference.
std::string Strip(int leftY, int rightY) {
  // A ridge from leftY at x=0 to rightY at x=200 on a 200 x 100 strip.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
         "<path d=\"M0 100L0 " +
         std::to_string(leftY) + "L100 20L200 " + std::to_string(rightY) + "L200 100Z\" fill=\"#402050\"/></svg>";
}

}  // namespace

TEST(artManifest, ListsSpritesAndClips) {
  const auto& m = TheManifest();
  EXPECT_FALSE(m.sprites.empty());
  EXPECT_FALSE(m.clips.empty());
  // The pieces the game screen asks for by name.
  for (const char* clip : {"ninja/idle",
                           "ninja/run",
                           "ninja/attack1",
                           "ninja/attack5",
                           "ninja/slide",
                           "ninja/jump",
                           "ninja/smoke",
                           "ninja/hardattack",
                           "ninja/death",
                           "ninja/resurrect",
                           "ninja/sprint",
                           "Assassin_Walk/walk",
                           "Assassin_Run/run",
                           "Assassin_Spin/spin",
                           "Assassin_DoubleAttack/attack1",
                           "Assassin_DoubleAttack/attack2",
                           "Assassin_JumpAttack/jumpattack",
                           "Assassin_Dash/windup",
                           "Assassin_Dash/dash",
                           "Assassin_Citizen/walk",
                           "Assassin_Citizen/saved",
                           "ghost/fly"})
    EXPECT_TRUE(m.clips.count(clip)) << "missing clip " << clip;
  for (const char* sprite : {"scenery/Background_PlayerGround", "scenery/sky_disc", "ui/ring", "ui/ring_box",
                             "ui/warning_jump", "ui/warning_slide", "ui/death_warning"})
    EXPECT_TRUE(m.sprites.count(sprite)) << "missing sprite " << sprite;
}

TEST(artManifest, EverySpriteRasterisesAtItsCanvas) {
  const auto& m = TheManifest();
  for (const auto& [name, s] : m.sprites) {
    SCOPED_TRACE(name);
    const fs::path file = m.root / s.file;
    // A missing file ends the whole test here, since nothing below can run without it; the EXPECT
    // checks let the remaining sprites be tested too.
    ASSERT_TRUE(fs::exists(file)) << file;
    // FramesExistAndShareTheCanvas relies on this rule when it cuts the extension off a frame's
    // file name to find its sprite.
    EXPECT_EQ(name + ".svg", s.file) << "sprite names are their file paths without .svg";
    EXPECT_GE(s.pivotX, 0.0);
    EXPECT_LE(s.pivotX, 1.0);
    EXPECT_GE(s.pivotY, 0.0);
    EXPECT_LE(s.pivotY, 1.0);
    // No size is passed, so the image takes the SVG's own canvas, and the manifest's copy of that
    // size can be checked against it.
    const auto natural = RasteriseSvg(file);
    ASSERT_TRUE(natural.has_value());
    EXPECT_EQ(natural->w, s.w) << "canvas width in the manifest differs from the SVG";
    EXPECT_EQ(natural->h, s.h) << "canvas height in the manifest differs from the SVG";
    EXPECT_GT(CountVisiblePixels(*natural), 0u) << "renders empty";
    // Small, as on a phone: still something to see.
    const auto small = RasteriseSvgSized(file, std::max(8, s.w / 4), std::max(8, s.h / 4));
    ASSERT_TRUE(small.has_value());
    EXPECT_GT(CountVisiblePixels(*small), 0u);
  }
}

// The reverse of the test above: it starts from the files on disk and looks for each in the
// manifest, so a drawing that was added but never listed is noticed.
TEST(artManifest, NoSvgLeftOutOfTheManifest) {
  const auto& m = TheManifest();
  std::set<std::string> listed;
  for (const auto& [name, s] : m.sprites) listed.insert(s.file);
  for (const auto& e : fs::recursive_directory_iterator(SpritesDir())) {
    if (e.path().extension() != ".svg") continue;
    // generic_string uses forward slashes on every platform, as the manifest's paths do; native
    // separators would make the lookup fail on Windows.
    const std::string rel = fs::relative(e.path(), SpritesDir()).generic_string();
    EXPECT_TRUE(listed.count(rel)) << rel << " is not in manifest.json";
  }
}

TEST(artClips, FramesExistAndShareTheCanvas) {
  const auto& m = TheManifest();
  for (const auto& [name, c] : m.clips) {
    SCOPED_TRACE(name);
    // Fatal, because the pivot checks below call front(), which is undefined on an empty list.
    ASSERT_FALSE(c.frames.empty());
    EXPECT_GT(c.fps, 0.0);
    int w = -1, h = -1;
    for (const auto& frame : c.frames) {
      // Drops the four characters of ".svg", so "ui/ring.svg" becomes "ui/ring". The length test
      // keeps the unsigned subtraction from wrapping on a very short name.
      const std::string key = frame.size() > 4 ? frame.substr(0, frame.size() - 4) : frame;
      auto it = m.sprites.find(key);
      ASSERT_NE(it, m.sprites.end()) << frame << " is not a manifest sprite";
      const auto img = RasteriseSvg(m.root / frame);
      ASSERT_TRUE(img.has_value()) << frame;
      // A negative width marks the first frame, whose size then becomes the measure for the rest
      // of the clip.
      if (w < 0) {
        w = img->w;
        h = img->h;
      }
      EXPECT_EQ(img->w, w) << frame;
      EXPECT_EQ(img->h, h) << frame;
      // Pivots must be identical to the first frame's, not just close, or the figure would shift
      // when frames swap. The first pass has already found that frame's sprite, so at() does not
      // throw here.
      EXPECT_EQ(it->second.pivotX, m.sprites.at(c.frames.front().substr(0, c.frames.front().size() - 4)).pivotX);
      EXPECT_EQ(it->second.pivotY, m.sprites.at(c.frames.front().substr(0, c.frames.front().size() - 4)).pivotY);
    }
  }
}

TEST(artClips, LoopingCharacterClipsKeepTheirFeetOnTheBaseline) {
  // Characters stand on y = 240 of their 256 canvas; a looping clip that drifts from it jitters.
  const auto& m = TheManifest();
  // Counts the frames measured, so the test cannot pass because the filter below matched no clip.
  int checked = 0;
  for (const auto& [name, c] : m.clips) {
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    if (!c.loop || !(name.rfind("ninja/", 0) == 0 || name.rfind("Assassin_", 0) == 0)) continue;
    for (const auto& frame : c.frames) {
      SCOPED_TRACE(frame);
      const auto img = RasteriseSvg(m.root / frame);
      ASSERT_TRUE(img.has_value());
      const int low = LowestOpaqueRow(*img);
      // The limits allow 12 rows either way of the baseline at 240. A frame with nothing visible
      // gives -1 and fails here too.
      EXPECT_GE(low, 228);
      EXPECT_LE(low, 252);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(artStrips, TilingStripsWrapWithoutASeam) {
  const auto& m = TheManifest();
  int strips = 0;
  for (const auto& [name, s] : m.sprites) {
    if (!s.tilesX) continue;
    ++strips;
    SCOPED_TRACE(name);
    // At the canvas size and at a phone-sized reduction, as the game may draw it.
    for (int scale : {1, 4}) {
      const auto img = RasteriseSvgSized(m.root / s.file, s.w / scale, s.h / scale);
      ASSERT_TRUE(img.has_value());
      const EdgeMatch e = CompareEdgeColumns(*img);
      // Both limits must hold at both sizes. EdgeComparisonTellsSeamsFromJoins tries the same two
      // numbers on strips with known answers, so change them together.
      EXPECT_LT(e.meanDiff, 6.0) << "scale 1/" << scale;
      EXPECT_LT(e.mismatchedFraction, 0.03) << "scale 1/" << scale;
    }
  }
  // Guards against a manifest that has lost its tilesX marks, in which case the loop would check
  // too little or nothing.
  EXPECT_GE(strips, 4) << "the parallax layers and the ground are tiling strips";
}

// Tests the comparison itself, so that a pass in the strip test above means something.
TEST(artStrips, EdgeComparisonTellsSeamsFromJoins) {
  struct Case {
    int leftY, rightY;
    bool seamless;
  };
  // A ridge from 60 to 30 leaves about 30 of the 100 rows different at the edges, far over the 3%
  // limit; 90 to 40 leaves about 50.
  const Case cases[] = {{60, 60, true}, {80, 80, true}, {60, 30, false}, {90, 40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.leftY) + " -> " + std::to_string(c.rightY));
    const auto img = RasteriseSvgText(Strip(c.leftY, c.rightY), 200, 100);
    ASSERT_TRUE(img.has_value());
    const EdgeMatch e = CompareEdgeColumns(*img);
    // A strip counts as seamless only when it is under both limits; going over either one is
    // enough to call it a seam.
    EXPECT_EQ(e.mismatchedFraction < 0.03 && e.meanDiff < 6.0, c.seamless)
        << "mean " << e.meanDiff << " mismatched " << e.mismatchedFraction;
  }
}
