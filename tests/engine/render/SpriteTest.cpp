/*
 * Checks sprites from the picture file to the pixels on screen: how pictures are sized and
 * rasterised, where sprites lie, and which of them a camera draws and in what order. Most tests
 * write small SVG files into the fixture's temporary folder, place sprites by name, render a frame
 * off screen and read pixels back. Under the fixture's camera one world unit is one pixel, so
 * expected positions can be worked out by hand. Writing an asset also clears the loaded ones, so
 * pictures are written before they are first drawn. Colours are compared with a tolerance, and
 * samples are taken well inside the flat areas, away from blended edges.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

namespace engine::test {
namespace {

using RenderSpriteTest = RenderFixture;

struct BoundsCase {
  const char* name;
  glm::vec2 size;
  glm::vec2 pivot;
  glm::vec3 scale;
  float rotation;
  bool flipX;
  // The expected box in world space, with min below max even when the sprite is mirrored or
  // turned.
  glm::vec2 min, max;  // with the object at (100, 50)
};

// The pivot is the point of the sprite that sits on the object, as a fraction of its size. In the
// scaled case 10x20 becomes 20x60; the pivot (0.5, 0) puts half the width on each side of x = 100
// and all the height above y = 50, giving (90, 50) to (110, 110). The quarter turn swaps the sides
// to 20x10 around the centre. A negative scale moves the box across the pivot, while flipX only
// mirrors the picture inside it.
const BoundsCase kBounds[] = {
    {"centred", {10, 20}, {0.5f, 0.5f}, {1, 1, 1}, 0, false, {95, 40}, {105, 60}},
    {"bottom-left pivot", {10, 20}, {0, 0}, {1, 1, 1}, 0, false, {100, 50}, {110, 70}},
    {"bottom-centre pivot, scaled", {10, 20}, {0.5f, 0}, {2, 3, 1}, 0, false, {90, 50}, {110, 110}},
    {"mirrored by scale", {10, 20}, {0, 0}, {-1, 1, 1}, 0, false, {90, 50}, {100, 70}},
    {"flip keeps the box", {10, 20}, {0, 0}, {1, 1, 1}, 0, true, {100, 50}, {110, 70}},
    {"quarter turn", {10, 20}, {0.5f, 0.5f}, {1, 1, 1}, 90, false, {90, 45}, {110, 55}},
};

TEST_F(RenderSpriteTest, BoundsFollowPivotScaleRotation) {
  for (const auto& c : kBounds) {
    SCOPED_TRACE(c.name);
    // No picture called "box" exists. The explicit size is enough for the bounds.
    auto* s = Sprite("box", {100, 50}, c.size);
    s->pivot = c.pivot;
    s->flipX = c.flipX;
    s->transform().localScale = c.scale;
    s->transform().localRotation = c.rotation;
    Bounds b = s->bounds();
    EXPECT_NEAR(b.min().x, c.min.x, 1e-3f);
    EXPECT_NEAR(b.min().y, c.min.y, 1e-3f);
    EXPECT_NEAR(b.max().x, c.max.x, 1e-3f);
    EXPECT_NEAR(b.max().y, c.max.y, 1e-3f);
    EXPECT_NEAR(b.center.x, (c.min.x + c.max.x) / 2, 1e-3f);
    EXPECT_NEAR(b.size().y, c.max.y - c.min.y, 1e-3f);
  }
}

TEST_F(RenderSpriteTest, UnreadablePicturesAreMissingWithAWarning) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  // A path of 300,000 points: refused by its size before it is rasterised.
  std::string bomb = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><path d=\"M0 0";
  // The modulo keeps every point inside the 64x64 picture, so only the length of the path, about 2
  // MB of text, is unusual.
  for (int i = 0; i < 300000; ++i) bomb += " L" + std::to_string(i % 64) + " " + std::to_string((i * 7) % 64);
  bomb += "Z\"/></svg>";
  const Case cases[] = {{"empty.svg", ""},
                        {"words.svg", "this is some text, not a picture"},
                        {"complex.svg", bomb},
                        {"empty.png", ""},
                        {"garbage.png", std::string(300, '\x07')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteAsset(c.file, c.bytes);
    // Pictures are looked up without their extension. The two "empty" files therefore share a
    // name, which is why each file is removed at the end of its round.
    const std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
    zanshin::testing::LogCapture log;
    EXPECT_FALSE(SpriteAssets::IsVector(name));
    EXPECT_EQ(SpriteAssets::NaturalSize(name), glm::vec2(0.0f));
    EXPECT_EQ(SpriteAssets::LoadSurface(name, 16), nullptr);
    // Three queries but one warning: the failure is remembered, not reported again by each call.
    // The warning has to name the file.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(c.file), std::string::npos) << log.warnings[0];
    std::filesystem::remove(dir_ / c.file);
  }
}

TEST_F(RenderSpriteTest, NaturalSizeComesFromThePictureAndPixelsPerUnit) {
  WriteSolidSvg("wide", "#00ff00", 40, 20);
  // A zero size makes the sprite take the picture's own size divided by pixelsPerUnit: 40x20 at 4
  // pixels per unit is 10x5 units.
  auto* s = Sprite("wide", {0, 0}, {0, 0});
  EXPECT_EQ(s->localSize(), glm::vec2(40, 20));
  s->pixelsPerUnit = 4;
  EXPECT_EQ(s->localSize(), glm::vec2(10, 5));
  s->sprite = "missing";
  EXPECT_EQ(s->localSize(), glm::vec2(0, 0));
}

// The natural size is read from the header where it can be; it must agree with what the
// decoder makes of the whole file, whichever way the header is written.
TEST_F(RenderSpriteTest, NaturalSizeFromTheHeaderAgreesWithTheDecoder) {
  struct Case {
    const char* name;
    const char* svgTag;
  };
  // The header may lack a width, use units or fractions, or contain another attribute whose name
  // ends in "width". No sizes are written down here, because the decoder's answer is the
  // reference, rounding included.
  const Case cases[] = {
      {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"},
      {"px units and a view box",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="64px" height="32px" viewBox="0 0 8 4">)"},
      {"single quotes, new lines", "<svg xmlns='http://www.w3.org/2000/svg'\n width='30'\n height='90'>"},
      {"view box only", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 25">)"},
      {"fractional", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20.5" height="10.25">)"},
      {"other units", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2in" height="1in">)"},
      {"stroke-width is no width",
       R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="12" height="6">)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = std::string("<?xml version=\"1.0\"?>\n") + c.svgTag +
                       R"(<rect x="0" y="0" width="10" height="10" fill="#fff"/></svg>)";
    // The case names contain spaces and commas, so the files are numbered instead.
    std::string file = "header" + std::to_string(n++);
    WriteAsset(file + ".svg", text);
    // The stream reads straight from text without copying it, so text must outlive it. The SVG
    // loader leaves the stream open, hence the close by hand.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* decoded = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(SpriteAssets::NaturalSize(file), glm::vec2(decoded->w, decoded->h));
    SDL_FreeSurface(decoded);
  }
}

TEST_F(RenderSpriteTest, SvgIsRasterisedAtScreenSizeAndDrawnInItsColour) {
  WriteSolidSvg("orange", "#ff8000");
  PixelCamera();
  // Half the drawn size is 100x50, which is the box the local points below are measured against.
  auto* s = Sprite("orange", {500, 300}, {200, 100});  // a 10x10 picture stretched
  s->transform().localRotation = 30.0f;
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(500, 300), Color::FromRGBA8(255, 128, 0)));
  // Local (90, 40) turned by 30 degrees: inside only because the sprite is turned.
  EXPECT_TRUE(Near(At(500 + 57.9f, 300 + 79.6f), Color::FromRGBA8(255, 128, 0)));
  // (95, -45) from the centre would be inside an unturned sprite.
  EXPECT_TRUE(Near(At(500 + 95, 300 - 45), Color::Black()));
  EXPECT_TRUE(Near(At(100, 100), Color::Black()));
  // The texture was made for the on-screen size, not the picture's own 10 px.
  auto tex = render_->SpriteTexture("orange", 200);
  // The range leaves room for the size to be rounded up from the 200 asked for.
  EXPECT_GE(tex.width, 200);
  EXPECT_LE(tex.width, 512);
}

TEST_F(RenderSpriteTest, SoftPicturesAreRasterisedAtTheirShareOfTheDrawnSize) {
  struct Case {
    const char* name;
    const char* attribute;  // in the root tag
    float scale;
  };
  // Only a clean number above zero and up to one is used as it stands. Zero, negative, larger or
  // malformed values fall back to full size, and a tiny share is raised to 1/64 so that some
  // picture is left.
  const Case cases[] = {{"plain", "", 1.0f},
                        {"quarter", R"( data-raster-scale="0.25")", 0.25f},
                        {"half, single quotes", " data-raster-scale='0.5'", 0.5f},
                        {"whole", R"( data-raster-scale="1")", 1.0f},
                        {"zero", R"( data-raster-scale="0")", 1.0f},
                        {"negative", R"( data-raster-scale="-0.5")", 1.0f},
                        {"above one", R"( data-raster-scale="4")", 1.0f},
                        {"not a number", R"( data-raster-scale="soft")", 1.0f},
                        {"trailing junk", R"( data-raster-scale="0.5x")", 1.0f},
                        {"tiny", R"( data-raster-scale="0.000001")", 1.0f / 64.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop variable is a reference into the array, so the subtraction gives the index of the
    // case.
    std::string file = std::string("soft_") + std::to_string(&c - cases);
    WriteAsset(file + ".svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50")") +
                                  c.attribute + R"(><rect width="100" height="50" fill="#fff"/></svg>)");
    EXPECT_FLOAT_EQ(SpriteAssets::RasterScale(file), c.scale);
    // Drawn 1024 px wide: the texture is about its share of that, never above the screen.
    auto tex = render_->SpriteTexture(file, 1024.0f);
    ASSERT_NE(tex.texture, nullptr);
    // For a share of 0.25 the width must lie between 256 and 384, for the tiny one between 16 and
    // 24. The upper limit allows for rounding up, and the ratio check after it makes sure both
    // sides are scaled alike.
    EXPECT_GE(tex.width, std::max(8.0f, 1024.0f * c.scale));
    EXPECT_LE(tex.width, std::max(8.0f, 1024.0f * c.scale) * 1.5f);
    EXPECT_EQ(tex.width, 2 * tex.height);
  }
  // The share also caps the size: a soft picture drawn far larger than the screen.
  WriteAsset("glow.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-raster-scale="0.25">)"
                         R"(<circle cx="5" cy="5" r="5" fill="#fff"/></svg>)");
  // A quarter of 8000 would be 2000 pixels. The limit is instead a quarter of the 1920 pixel
  // frame, 480.
  EXPECT_LE(render_->SpriteTexture("glow", 8000.0f).width, 1920 / 4);
  // A PNG is never scaled.
  EXPECT_FLOAT_EQ(SpriteAssets::RasterScale("missing"), 1.0f);
}

TEST_F(RenderSpriteTest, AFrameOfManyNewPicturesShowsEachInItsPlace) {
  // More new pictures than are read side by side: each lands where it is drawn, in its
  // own colour, whether it was read ahead on a worker or when drawn.
  PixelCamera();
  // Twelve tiles 150 apart have centres from x = 100 to 1750, inside the frame. The widest is 148,
  // so no tile covers its neighbour.
  constexpr int kCount = 12;
  std::vector<Color> colours;
  for (int i = 0; i < kCount; ++i) {
    // Red and green each change by 20 from one tile to the next, more than the tolerance of 12, so
    // two swapped pictures would be noticed. At i = 11 the values are 230 and 30, still within a
    // byte.
    Color c = Color::FromRGBA8(static_cast<uint8_t>(20 * i + 10), static_cast<uint8_t>(250 - 20 * i),
                               static_cast<uint8_t>(i % 2 ? 255 : 0));
    colours.push_back(c);
    // Room for '#', six hex digits and the terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.R8(), c.G8(), c.B8());
    WriteSolidSvg("tile" + std::to_string(i), hex);
    Sprite("tile" + std::to_string(i), {100.0f + 150.0f * i, 500.0f}, {60.0f + 8.0f * i, 60.0f + 8.0f * i});
  }
  // A single frame, so that each picture has to be ready the first time it is drawn.
  render_->RenderFrame();
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(At(100.0f + 150.0f * i, 500.0f), colours[i]));
  }
}

TEST_F(RenderSpriteTest, ColourAlphaAndFlipAreApplied) {
  // Left half red, right half blue.
  WriteAsset("halves.svg",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
             "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
             "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>");
  PixelCamera(Color::White());
  auto* plain = Sprite("halves", {300, 300}, {200, 100});
  auto* flipped = Sprite("halves", {700, 300}, {200, 100});
  flipped->flipX = true;
  auto* tinted = Sprite("halves", {1100, 300}, {200, 100});
  // White leaves the picture's colours as they are. Only the alpha of 0.5 has an effect.
  tinted->color = Color(1, 1, 1, 0.5f);
  render_->RenderFrame();
  // Each sprite is 200 wide, so 50 to either side of its centre is the middle of one half.
  EXPECT_TRUE(Near(At(250, 300), Color::Red()));
  EXPECT_TRUE(Near(At(350, 300), Color::Blue()));
  EXPECT_TRUE(Near(At(650, 300), Color::Blue()));
  EXPECT_TRUE(Near(At(750, 300), Color::Red()));
  // Red at half strength over white keeps red at 1 and brings green and blue to 0.5.
  EXPECT_TRUE(Near(At(1050, 300), Color(1, 0.5f, 0.5f)));  // half red over white
  (void)plain;
}

TEST_F(RenderSpriteTest, TiledOffsetWrapsThePicture) {
  WriteAsset("halves.svg",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
             "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
             "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>");
  PixelCamera();
  auto* s = Sprite("halves", {960, 540}, {800, 100});
  struct Case {
    glm::vec2 tiling, offset;
    Color at[4];  // at x = 160, 360, 560, 760 along the quad (of 800)
  };
  // The samples lie at 0.2, 0.45, 0.7 and 0.95 of the quad's width. Each is multiplied by the
  // tiling, then the offset is added, and the fraction left picks red below 0.5 and blue above.
  // With tiling 2 and offset -0.5 the first is 0.4 - 0.5 = -0.1, which wraps to 0.9, blue. Adding
  // the offset before the tiling would give -0.6, which wraps to 0.4, red. A whole offset such as
  // 3 changes nothing.
  const Case cases[] = {
      {{1, 1}, {0.5f, 0}, {Color::Blue(), Color::Blue(), Color::Red(), Color::Red()}},
      {{2, 1}, {0, 0}, {Color::Red(), Color::Blue(), Color::Red(), Color::Blue()}},
      {{2, 1}, {-0.5f, 0}, {Color::Blue(), Color::Red(), Color::Blue(), Color::Red()}},
      {{1, 1}, {3.0f, 0}, {Color::Red(), Color::Red(), Color::Blue(), Color::Blue()}},
  };
  for (const auto& c : cases) {
    s->tiling = c.tiling;
    s->uvOffset = c.offset;
    render_->RenderFrame();
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("tiling " + std::to_string(c.tiling.x) + " offset " + std::to_string(c.offset.x) + " at " +
                   std::to_string(i));
      // The quad is 800 wide around x = 960, so its left edge is at 560.
      EXPECT_TRUE(Near(At(560 + 160 + 200 * i, 540), c.at[i]));
    }
  }
}

// Which of two overlapping sprites ends on top.
TEST_F(RenderSpriteTest, SortingLayerThenOrderThenCreationDecideTheTop) {
  WriteSolidSvg("red", "#ff0000");
  WriteSolidSvg("green", "#00ff00");
  PixelCamera();
  struct Case {
    const char* name;
    int redLayer, redOrder, greenLayer, greenOrder;
    Color top;  // red is created first
  };
  const Case cases[] = {
      {"same keys: the later one", 0, 0, 0, 0, Color::Green()},
      {"higher order wins", 0, 5, 0, 1, Color::Red()},
      {"layer beats order", 1, -10, 0, 10, Color::Red()},
      {"lower layer loses", 0, 10, 2, 0, Color::Green()},
  };
  // Red spans 350 to 450 and green 370 to 470 on both axes, so (410, 410) is in the overlap, and
  // (360, 360) and (460, 460) each belong to one sprite.
  auto* red = Sprite("red", {400, 400}, {100, 100});
  auto* green = Sprite("green", {420, 420}, {100, 100});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same two objects serve all cases, so the creation order stays fixed and only the keys
    // change between frames.
    red->sortingLayer = c.redLayer;
    red->sortingOrder = c.redOrder;
    green->sortingLayer = c.greenLayer;
    green->sortingOrder = c.greenOrder;
    render_->RenderFrame();
    EXPECT_TRUE(Near(At(410, 410), c.top));
    EXPECT_TRUE(Near(At(360, 360), Color::Red()));    // only red there
    EXPECT_TRUE(Near(At(460, 460), Color::Green()));  // only green there
  }
}

TEST_F(RenderSpriteTest, CamerasDrawOnlyTheirLayersAndInDepthOrder) {
  WriteSolidSvg("red", "#ff0000");
  WriteSolidSvg("green", "#00ff00");
  Camera* main = PixelCamera(Color::Blue());
  // Everything but layer 31. The shift is done on an unsigned value because bit 31 does not fit a
  // signed int.
  main->cullingMask = ~(1u << 31);
  Sprite("red", {400, 400}, {100, 100}, 0);
  Sprite("green", {800, 400}, {100, 100}, 31);
  Sprite("green", {400, 420}, {40, 40}, 31);
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(400, 400), Color::Red()));
  // The green sprite is there but its layer is masked out, so the background shows.
  EXPECT_TRUE(Near(At(800, 400), Color::Blue()));

  // A second camera that sees only layer 31 and keeps what is drawn.
  auto* o = engine_->CreateObject("Temporary Camera");
  o->transform.localPosition = {960, 540, -1};
  auto* top = o->AddComponent<Camera>();
  top->orthographicSize = 540;
  // The camera with the higher depth draws later, so its sprites land on top of the first
  // camera's.
  top->depth = 1;
  top->cullingMask = 1u << 31;
  // Colours already drawn are kept, which is why red and the blue background are still found
  // below.
  top->clearFlags = CameraClearFlags::DepthOnly;
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(800, 400), Color::Green()));
  EXPECT_TRUE(Near(At(400, 420), Color::Green()));  // over the red of the first camera
  // Inside the red square but below the small green one, which starts at y = 400.
  EXPECT_TRUE(Near(At(400, 370), Color::Red()));
  EXPECT_TRUE(Near(At(100, 100), Color::Blue()));
}

// A renderer that only counts how often it is asked to draw.
class ProbeRenderer : public Renderer {
 public:
  // The test sets this box directly, so culling is checked without a picture or a transform taking
  // part.
  Bounds box;
  int draws = 0;
  Bounds bounds() const override { return box; }
  void Draw(const DrawContext&) override { ++draws; }
};

TEST_F(RenderSpriteTest, CullingByViewAndEnabledState) {
  PixelCamera();
  struct Case {
    const char* name;
    glm::vec3 centre;
    glm::vec3 size;
    int layer;
    bool enabled;
    bool drawn;
  };
  // The view covers x from 0 to 1920 and y from 0 to 1080, and each box reaches 5 from its centre.
  // At -4 the box ends at x = 1, just inside, so it is drawn; at -6 it ends at -1 and is skipped.
  const Case cases[] = {
      {"inside", {960, 540, 0}, {10, 10, 0}, 0, true, true},
      {"straddles the left edge", {-4, 540, 0}, {10, 10, 0}, 0, true, true},
      {"left of the view", {-6, 540, 0}, {10, 10, 0}, 0, true, false},
      {"above the view", {960, 1090, 0}, {10, 10, 0}, 0, true, false},
      {"disabled", {960, 540, 0}, {10, 10, 0}, 0, false, false},
      {"layer not seen", {960, 540, 0}, {10, 10, 0}, 5, true, false},
  };
  Camera::main()->cullingMask = ~(1u << 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new probe for each case starts its count at zero. The old one is destroyed, and an engine
    // frame run, before the next case begins.
    auto* o = engine_->CreateObject("probe");
    o->layer = c.layer;
    auto* p = o->AddComponent<ProbeRenderer>();
    p->box = {c.centre, c.size};
    p->SetEnabled(c.enabled);
    render_->RenderFrame();
    EXPECT_EQ(p->draws, c.drawn ? 1 : 0);
    engine_->Destroy(o);
    engine_->Frame(1.0f / 60);
  }
}

TEST_F(RenderSpriteTest, APictureNotDrawnForHalfAMinuteOfFramesIsLetGoAndComesBackWhenDrawn) {
  // A small frame, so the many frames cost little.
  std::string error;
  // This second Init replaces the fixture's 1920x1080 frame, and the asset root is set again after
  // it.
  ASSERT_TRUE(
      render_->Init({.backend = RenderOptions::Backend::Offscreen, .logicalWidth = 64, .logicalHeight = 36}, &error))
      << error;
  render_->SetAssetRoot(dir_.string());
  WriteSolidSvg("red", "#ff0000");
  WriteSolidSvg("green", "#00ff00");
  auto* cam = engine_->CreateObject("Main Camera");
  // PixelCamera is laid out for the large frame. Here the centre (32, 18) and a half height of 18
  // give one unit per pixel in a 64x36 frame.
  cam->transform.localPosition = {32.0f, 18.0f, -10.0f};
  cam->AddComponent<Camera>()->orthographicSize = 18.0f;
  auto* red = Sprite("red", {16, 18}, {24, 24});
  Sprite("green", {48, 18}, {24, 24});
  // Read directly, since At() flips y for a height of 1080. The sprite spans y = 6 to 30, so row
  // 18 is inside it.
  auto redPixel = [&] { return render_->ReadPixel(16, 18); };

  render_->RenderFrame();
  // The total with both textures loaded, against which the later readings are compared.
  const long long both = render_->textureBytes();
  EXPECT_TRUE(Near(redPixel(), Color::Red()));
  red->SetEnabled(false);
  // The texture must survive 1000 unused frames and be gone after 1900, so the limit lies in
  // between. Age is counted in drawn frames, not clock time, which lets the loops run at full
  // speed.
  for (int i = 0; i < 1000; ++i) render_->RenderFrame();
  EXPECT_EQ(render_->textureBytes(), both);  // a while unused is not long enough
  for (int i = 0; i < 900; ++i) render_->RenderFrame();
  EXPECT_LT(render_->textureBytes(), both);
  EXPECT_TRUE(Near(render_->ReadPixel(48, 18), Color::Green()));  // drawn all along: kept

  red->SetEnabled(true);
  render_->RenderFrame();
  EXPECT_TRUE(Near(redPixel(), Color::Red()));
  // Exactly the earlier total: the texture came back at the same size and the one let go is no
  // longer counted.
  EXPECT_EQ(render_->textureBytes(), both);
}

TEST_F(RenderSpriteTest, HeadlessDrawsOnlyWhenAskedAndScreenshotIsALogicalSizePng) {
  WriteSolidSvg("red", "#ff0000");
  PixelCamera(Color::FromRGBA8(10, 20, 30));
  Sprite("red", {100, 100}, {50, 50});
  std::string path = (dir_ / "shot.png").string();
  // The shot is due on the third engine frame. The first two draw nothing and write no file.
  render_->RequestScreenshot(path, 3);
  engine_->Frame(1.0f / 60);
  engine_->Frame(1.0f / 60);
  EXPECT_EQ(render_->framesDrawn(), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  engine_->Frame(1.0f / 60);
  EXPECT_EQ(render_->framesDrawn(), 1);
  // The request is used up by one shot, so a further frame draws nothing.
  engine_->Frame(1.0f / 60);
  EXPECT_EQ(render_->framesDrawn(), 1);

  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 1920);
  EXPECT_EQ(png->h, 1080);
  // Converted to a fixed layout so that the shifts below pick the right channels however the PNG
  // was decoded.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  auto px = [&](int x, int y) {
    // The pitch is in bytes, so it is divided by 4 to step through 32-bit pixels.
    Uint32 v = static_cast<Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x];
    return Color::FromRGBA8((v >> 16) & 255, (v >> 8) & 255, v & 255);
  };
  EXPECT_TRUE(Near(px(1000, 500), Color::FromRGBA8(10, 20, 30), 2));
  // Image rows count from the top, so world y = 100 is row 979.
  EXPECT_TRUE(Near(px(100, 1079 - 100), Color::Red()));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace engine::test
