#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RecordingPainter.h"
#include "engine/render/SdlPainter.h"

namespace engine::test {
namespace {

using RenderPainterTest = RenderFixture;

// Counts frame pixels inside r close to colour c.
int CountNear(RenderSystem& rs, const RectF& r, const Color& c) {
  int n = 0;
  for (int y = int(r.y); y < int(r.y + r.h); y += 2)
    for (int x = int(r.x); x < int(r.x + r.w); x += 2)
      if (Near(rs.ReadPixel(x, y), c, 40)) ++n;
  return n;
}

TEST_F(RenderPainterTest, OverlaysDrawAfterTheWorldInOrderAndCanBeRemoved) {
  WriteSolidSvg("green", "#00ff00");
  PixelCamera();
  Sprite("green", {200, 880}, {200, 200});  // top-left area of the frame
  int late = render_->AddOverlay(10, [](Painter& p) { p.FillRect({150, 150, 100, 100}, Color::Blue()); });
  render_->AddOverlay(5, [](Painter& p) { p.FillRect({100, 100, 100, 100}, Color::Red()); });
  render_->RenderFrame();
  EXPECT_TRUE(Near(render_->ReadPixel(120, 120), Color::Red()));   // over the world
  EXPECT_TRUE(Near(render_->ReadPixel(170, 170), Color::Blue()));  // order 10 over order 5
  EXPECT_TRUE(Near(render_->ReadPixel(280, 280), Color::Green()));
  render_->RemoveOverlay(late);
  render_->RenderFrame();
  EXPECT_TRUE(Near(render_->ReadPixel(170, 170), Color::Red()));
  EXPECT_TRUE(Near(render_->ReadPixel(240, 240), Color::Green()));
}

TEST_F(RenderPainterTest, SpritesTextAndClipping) {
  WriteSolidSvg("icon", "#ffff00");
  render_->AddOverlay(0, [](Painter& p) {
    EXPECT_EQ(p.Size(), glm::vec2(1920, 1080));
    p.DrawSprite("icon", {100, 100, 200, 50}, Color::White(), 0.5f);   // left half only
    p.DrawSprite("icon", {100, 300, 100, 100}, Color(1, 1, 1, 0.5f));  // half transparent
    p.PushClip({500, 0, 50, 1080});
    p.FillRect({400, 100, 300, 50}, Color::Red());
    p.PushClip({0, 0, 520, 1080});  // nested clips intersect
    p.FillRect({400, 200, 300, 50}, Color::Green());
    p.PopClip();
    p.PopClip();
    p.DrawText("Zanshin", "", 64, {800, 100, 600, 200}, TextAlign::MiddleCenter, Color::White());
  });
  render_->RenderFrame();
  EXPECT_TRUE(Near(render_->ReadPixel(150, 125), Color(1, 1, 0)));
  EXPECT_TRUE(Near(render_->ReadPixel(250, 125), Color::Black()));
  EXPECT_TRUE(Near(render_->ReadPixel(150, 350), Color(0.5f, 0.5f, 0.0f)));
  EXPECT_TRUE(Near(render_->ReadPixel(450, 125), Color::Black()));
  EXPECT_TRUE(Near(render_->ReadPixel(525, 125), Color::Red()));
  EXPECT_TRUE(Near(render_->ReadPixel(560, 125), Color::Black()));
  EXPECT_TRUE(Near(render_->ReadPixel(510, 225), Color::Green()));
  EXPECT_TRUE(Near(render_->ReadPixel(530, 225), Color::Black()));

  // The text sits in the middle of its rectangle: white pixels there, none at the sides.
  glm::vec2 size = render_->painter().MeasureText("Zanshin", "", 64);
  EXPECT_GT(size.x, 150);
  EXPECT_LT(size.x, 350);
  EXPECT_GT(size.y, 50);
  float x0 = 800 + (600 - size.x) / 2;
  EXPECT_GT(CountNear(*render_, {x0, 150, size.x, 100}, Color::White()), 50);
  EXPECT_EQ(CountNear(*render_, {800, 100, x0 - 805, 200}, Color::White()), 0);
}

TEST_F(RenderPainterTest, PicturesOffTheFrameAreNotRasterisedUntilTheyComeOn) {
  WriteSolidSvg("sheet", "#00ff00", 100, 50);
  WriteSolidSvg("edge", "#0000ff");
  RectF at{1920, 0, 800, 400};  // just past the right edge
  float turn = 0.0f;
  render_->AddOverlay(0, [&](Painter& p) {
    p.DrawSprite("sheet", at, Color::White(), 1.0f, turn);
    p.DrawSprite("edge", {-9, 500, 10, 10}, Color::White());  // one pixel column on the frame
  });
  render_->RenderFrame();
  const long long bytesOff = render_->textureBytes();
  EXPECT_TRUE(Near(render_->ReadPixel(0, 505), Color::Blue()));
  // Turned so that a corner reaches in, it is drawn.
  at.x = 1920 + 10;
  turn = 45.0f;
  render_->RenderFrame();
  EXPECT_GT(render_->textureBytes(), bytesOff);
  EXPECT_GT(CountNear(*render_, {1880, 0, 40, 400}, Color::Green()), 0);
  // Straight and wholly on the frame it shows the same picture (what was prefetched while
  // it was off): in its colour, at its place.
  at = {100, 100, 800, 400};
  turn = 0.0f;
  render_->RenderFrame();
  EXPECT_TRUE(Near(render_->ReadPixel(500, 300), Color::Green()));
  EXPECT_TRUE(Near(render_->ReadPixel(950, 300), Color::Black()));
  // Off on every side: nothing is drawn along the edge it is beyond.
  struct Off {
    RectF at, edge;
  };
  for (const Off& off : {Off{{-800, 0, 800, 400}, {0, 0, 4, 400}}, Off{{0, -400, 800, 400}, {0, 0, 800, 4}},
                         Off{{0, 1080, 800, 400}, {0, 1076, 800, 4}}}) {
    at = off.at;
    render_->RenderFrame();
    EXPECT_EQ(CountNear(*render_, off.edge, Color::Green()), 0);
  }
}

TEST(RenderPainterFontTest, DefaultFontIsFound) {
  std::string path = SdlPainter::FindFont("");
  EXPECT_NE(path.find("DejaVuSans.ttf"), std::string::npos) << path;
  EXPECT_EQ(SdlPainter::FindFont("NoSuchFont"), "");
}

// Start-up reads a screen's pictures while the GL renderer starts: between opening the
// display and starting the renderer, PrefetchFrame starts what the first frame will draw
// (the world's sprites and the pictures an overlay's preview walks, not those off the
// frame), and that frame looks as one drawn without it.
TEST_F(RenderPainterTest, AScreensPicturesStartBeforeTheRendererAndDrawTheSame) {
  WriteSolidSvg("world", "#20c040");
  WriteSolidSvg("onFrame", "#d03020");
  WriteSolidSvg("parked", "#2040d0");
  WriteSolidSvg("unwalked", "#e0e020");
  PixelCamera();
  Sprite("world", {300, 300}, {200, 200});
  auto ui = [](Painter& p) {
    p.DrawSprite("onFrame", {800, 200, 300, 150}, Color::White());
    p.DrawSprite("parked", {-900, 200, 300, 150}, Color::White());
    p.DrawText("Tap", "", 40, {800, 500, 300, 80}, TextAlign::MiddleCenter, Color::White());
  };
  auto unwalked = [](Painter& p) { p.DrawSprite("unwalked", {1300, 600, 200, 200}, Color::White()); };

  RenderSystem early;
  std::string error;
  ASSERT_TRUE(early.OpenDisplay({.backend = RenderOptions::Backend::Offscreen}, &error)) << error;
  early.SetAssetRoot(dir_.string());
  early.AddOverlay(0, ui, ui);
  early.AddOverlay(1, unwalked);
  EXPECT_FALSE(early.initialized());
  early.PrefetchFrame();
  EXPECT_EQ(early.picturesUnderWay(), 2u) << "the world's sprite and the overlay's picture on the frame";
  ASSERT_TRUE(early.StartRenderer(&error)) << error;
  early.RenderFrame();

  render_->AddOverlay(0, ui);
  render_->AddOverlay(1, unwalked);
  render_->RenderFrame();
  for (int y = 0; y < 1080; y += 20)
    for (int x = 0; x < 1920; x += 20) {
      const Color a = early.ReadPixel(x, y), b = render_->ReadPixel(x, y);
      ASSERT_TRUE(a.R8() == b.R8() && a.G8() == b.G8() && a.B8() == b.B8()) << x << "," << y << " " << Near(a, b, 0);
    }
  EXPECT_TRUE(Near(early.ReadPixel(950, 275), Color(0.82f, 0.19f, 0.13f)));
  EXPECT_TRUE(Near(early.ReadPixel(1400, 700), Color(0.88f, 0.88f, 0.13f)));
}

TEST(RenderRecordingPainterTest, RecordsCallsWithTheClipInForce) {
  RecordingPainter p;
  p.FillRect({0, 0, 10, 10}, Color::Red());
  p.PushClip({10, 10, 100, 100});
  p.PushClip({50, 0, 100, 80});
  p.DrawText("Perfect", "", 20, {0, 0, 1, 1}, TextAlign::LowerRight, Color::Green());
  p.PopClip();
  p.DrawSprite("ring", {1, 2, 3, 4}, Color::White(), 0.25f, 90);
  p.PopClip();
  ASSERT_EQ(p.Calls(RecordingPainter::Op::DrawText).size(), 1u);
  auto text = p.Calls(RecordingPainter::Op::DrawText)[0];
  EXPECT_EQ(text.name, "Perfect");
  EXPECT_EQ(text.align, TextAlign::LowerRight);
  EXPECT_EQ(text.clip.x, 50);
  EXPECT_EQ(text.clip.w, 60);
  EXPECT_EQ(text.clip.h, 70);
  auto sprite = p.Calls(RecordingPainter::Op::DrawSprite)[0];
  EXPECT_EQ(sprite.fillX, 0.25f);
  EXPECT_EQ(sprite.clip.w, 100);
  EXPECT_EQ(p.calls().front().clip.w, 1920);
  EXPECT_EQ(p.clipDepth(), 0);
  EXPECT_EQ(p.MeasureText("ab\nabcd", "", 10), glm::vec2(24, 24));
}

TEST_F(RenderPainterTest, ATextNotDrawnForASecondOfPassesIsLetGoAndOneDrawnEachPassStays) {
  int pass = 0;
  render_->AddOverlay(0, [&](Painter& p) {
    p.DrawText("SCORE", "", 40, {100, 100, 300, 60}, TextAlign::UpperLeft, Color::White());
    if (pass < 10) p.DrawText(std::to_string(pass), "", 40, {100, 200, 300, 60}, TextAlign::UpperLeft, Color::White());
  });
  auto& painter = dynamic_cast<SdlPainter&>(render_->painter());
  for (; pass < 10; ++pass) render_->RenderFrame();
  EXPECT_EQ(painter.cachedTexts(), 11u);  // the label and ten numbers, each drawn once
  for (; pass < 40; ++pass) render_->RenderFrame();
  EXPECT_EQ(painter.cachedTexts(), 11u);  // not long enough
  for (; pass < 140; ++pass) render_->RenderFrame();
  EXPECT_EQ(painter.cachedTexts(), 1u);
  EXPECT_GT(CountNear(*render_, {100, 100, 150, 50}, Color::White()), 20);  // the label still shows
}

}  // namespace
}  // namespace engine::test
