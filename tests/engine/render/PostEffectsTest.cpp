/*
 * Compares pixels of small scenes to check the vignette, depth of field, colour grading and
 * resolution scale. Each test changes the settings held by the render system and draws again; the
 * change shows in the next RenderFrame, so a frame must be drawn before pixels are read.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace engine::test {
namespace {

using RenderPostEffectsTest = RenderFixture;

TEST_F(RenderPostEffectsTest, VignetteDarkensCornersMoreThanTheCentre) {
  PixelCamera(Color::White());
  auto& v = render_->postEffects().vignette;
  for (float intensity : {0.5f, 1.0f}) {
    SCOPED_TRACE(intensity);
    v.intensity = intensity;
    render_->RenderFrame();
    float centre = Luma(At(960, 540)), edge = Luma(At(960, 5)), corner = Luma(At(5, 5));
    EXPECT_GT(centre, 0.95f);
    EXPECT_LT(corner, edge);
    EXPECT_LT(edge, centre);
    // The limit follows the strength: below 0.7 at intensity 0.5, below 0.4 at 1.
    EXPECT_LT(corner, 1.0f - 0.6f * intensity);
  }
  v.intensity = 0;
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(5, 5), Color::White(), 2));
}

TEST_F(RenderPostEffectsTest, DepthOfFieldBlursTheWorldButNotTheOverlays) {
  WriteSolidSvg("white", "#ffffff");
  PixelCamera();
  Sprite("white", {1440, 540}, {960, 1080});  // a hard edge at x = 960
  render_->AddOverlay(0, [](Painter& p) { p.FillRect({100, 100, 40, 40}, Color::Red()); });
  render_->postEffects().depthOfField.enabled = true;
  render_->RenderFrame();
  // Across the edge the picture now ramps instead of jumping.
  float a = Luma(At(955, 540)), b = Luma(At(965, 540));
  // Without the blur these two pixels would be exactly 0 and 1, five pixels either side of the
  // edge.
  EXPECT_GT(a, 0.15f);
  EXPECT_LT(b, 0.85f);
  EXPECT_LT(Luma(At(900, 540)), Luma(At(1020, 540)));
  EXPECT_TRUE(Near(render_->ReadPixel(120, 120), Color::Red(), 2));  // overlay stays sharp
  // One pixel left of the rectangle, which starts at 100: any blur of the overlay would tint it.
  EXPECT_TRUE(Near(render_->ReadPixel(99, 120), Color::Black(), 2));

  render_->postEffects().depthOfField.enabled = false;
  render_->RenderFrame();
  EXPECT_TRUE(Near(At(955, 540), Color::Black(), 2));
  EXPECT_TRUE(Near(At(965, 540), Color::White(), 2));
}

TEST_F(RenderPostEffectsTest, ColourGradingCoolsAndWashesOut) {
  WriteSolidSvg("warm", "#ff8040");
  PixelCamera();
  Sprite("warm", {960, 540}, {400, 400});
  render_->RenderFrame();
  Color before = At(960, 540);
  render_->postEffects().colorGrading.enabled = true;
  render_->RenderFrame();
  Color after = At(960, 540);
  EXPECT_LT(after.r, before.r - 0.2f);
  // The gap between red and blue stands for saturation. It starts near 0.75 (255 against 64) and
  // must fall below about 0.45.
  EXPECT_LT(after.r - after.b, (before.r - before.b) * 0.6f);  // less saturated, cooler
}

TEST_F(RenderPostEffectsTest, ResolutionScaleStillFillsTheFrame) {
  WriteSolidSvg("red", "#ff0000");
  PixelCamera(Color::Blue());
  Sprite("red", {400, 300}, {200, 200});
  // 0.65625 makes 1080 rows into 708.75, so a size that is not whole is covered as well.
  for (float f : {1.0f, 0.65625f, 0.5f}) {
    SCOPED_TRACE(f);
    render_->SetResolutionScale(f);
    render_->RenderFrame();
    EXPECT_TRUE(Near(At(400, 300), Color::Red()));
    EXPECT_TRUE(Near(At(400, 450), Color::Blue()));
    // Close to the top right corner, where a scaled picture that fell short of the frame would
    // leave a gap.
    EXPECT_TRUE(Near(At(1900, 1060), Color::Blue()));
  }
  EXPECT_FLOAT_EQ(render_->resolutionScale(), 0.5f);
}

}  // namespace
}  // namespace engine::test
