#include <gtest/gtest.h>

#include <utility>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"

namespace engine::test {
namespace {

TEST(FramePixelsTest, TheFrameFillsTheLetterboxAndNeverExceedsTheLogicalSize) {
  struct Case {
    int outW, outH, wantW, wantH;
  };
  const Case cases[] = {
      {1280, 720, 1280, 720},    // the default window
      {1920, 1080, 1920, 1080},  // exactly the logical size
      {2560, 1440, 1920, 1080},  // larger: the logical frame, scaled up on show
      {1280, 800, 1280, 720},    // taller: bars above and below
      {1000, 720, 1000, 562},    // narrower
      {3000, 720, 1280, 720},    // wider: bars at the sides
      {1919, 1080, 1919, 1079}, {1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    auto [w, h] = RenderSystem::FitFramePixels(c.outW, c.outH, 1920, 1080);
    EXPECT_EQ(w, c.wantW);
    EXPECT_EQ(h, c.wantH);
  }
}

// The off-screen backend told to follow its hidden window's pixels, as a window does.
class RenderFrameSizeTest : public RenderFixture {
 protected:
  void OpenAt(int w, int h) {
    std::string error;
    ASSERT_TRUE(render_->Init({.backend = RenderOptions::Backend::Offscreen,
                               .windowWidth = w,
                               .windowHeight = h,
                               .frameAtWindowPixels = true},
                              &error))
        << error;
    render_->SetAssetRoot(dir_.string());
  }
  // The logical picture must not depend on how many pixels hold it.
  void ExpectTheSamePicture() {
    EXPECT_TRUE(Near(At(400, 300), Color::Red()));                     // the world's sprite
    EXPECT_TRUE(Near(At(400, 450), Color::Blue()));                    // the camera's background
    EXPECT_TRUE(Near(At(1900, 20), Color::Blue()));                    // the frame's far corner
    EXPECT_TRUE(Near(render_->ReadPixel(1700, 100), Color::Green()));  // an overlay
    EXPECT_TRUE(Near(render_->ReadPixel(1600, 100), Color::Blue()));
  }
};

TEST_F(RenderFrameSizeTest, TheFrameFollowsTheWindowAndTheLogicalPictureStays) {
  OpenAt(1280, 720);
  WriteSolidSvg("red", "#ff0000");
  PixelCamera(Color::Blue());
  Sprite("red", {400, 300}, {200, 200});
  render_->AddOverlay(0, [](Painter& p) {
    EXPECT_EQ(p.Size(), glm::vec2(1920, 1080));  // the UI places in logical pixels still
    p.FillRect({1650, 50, 200, 100}, Color::Green());
  });
  for (float scale : {1.0f, 0.65625f, 0.5f}) {
    SCOPED_TRACE(scale);
    render_->SetResolutionScale(scale);
    render_->RenderFrame();
    EXPECT_EQ(render_->frameWidth(), 1280);
    EXPECT_EQ(render_->frameHeight(), 720);
    ExpectTheSamePicture();
  }
  const long long atDefault = render_->textureBytes();

  // A resize: the frame and the world's target follow on the next frame.
  SDL_SetWindowSize(render_->window(), 960, 540);
  render_->SetResolutionScale(0.5f);
  render_->RenderFrame();
  EXPECT_EQ(render_->frameWidth(), 960);
  EXPECT_EQ(render_->frameHeight(), 540);
  ExpectTheSamePicture();
  EXPECT_LT(render_->textureBytes(), atDefault);

  // Larger than the logical size: the frame stays at it.
  SDL_SetWindowSize(render_->window(), 2560, 1440);
  render_->RenderFrame();
  EXPECT_EQ(render_->frameWidth(), 1920);
  EXPECT_EQ(render_->frameHeight(), 1080);
  ExpectTheSamePicture();
}

TEST_F(RenderFrameSizeTest, AScreenCaptureHoldsTheFramesPixelsAndFollowsAResize) {
  OpenAt(1280, 720);
  WriteSolidSvg("red", "#ff0000");
  PixelCamera(Color::Blue());
  Sprite("red", {400, 300}, {200, 200});
  RenderTexture capture(1920, 1080);
  auto captured = [&](int x, int y) {  // a logical pixel of the capture, from the top-left
    int w = 0, h = 0;
    SDL_QueryTexture(capture.texture(), nullptr, nullptr, &w, &h);
    SDL_SetRenderTarget(render_->sdlRenderer(), capture.texture());
    SDL_Rect r{x * w / 1920, y * h / 1080, 1, 1};
    Uint32 px = 0;
    SDL_RenderReadPixels(render_->sdlRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return Color::FromRGBA8((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF, 255);
  };
  for (auto [windowW, windowH] : {std::pair{1280, 720}, std::pair{960, 540}}) {
    SCOPED_TRACE(windowW);
    SDL_SetWindowSize(render_->window(), windowW, windowH);
    render_->RenderFrame();
    render_->CaptureScreen(capture);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(capture.texture(), nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, windowW);
    EXPECT_EQ(h, windowH);
    EXPECT_TRUE(capture.hasContent());
    EXPECT_TRUE(Near(captured(400, 1080 - 300), Color::Red()));
    EXPECT_TRUE(Near(captured(1800, 100), Color::Blue()));
  }
}

TEST_F(RenderFrameSizeTest, DepthOfFieldAtTheWindowsPixelsBlursAsAtTheLogicalSize) {
  OpenAt(1280, 720);
  WriteSolidSvg("white", "#ffffff");
  PixelCamera();
  Sprite("white", {1440, 540}, {960, 1080});  // a hard edge at x = 960
  render_->postEffects().depthOfField.enabled = true;
  render_->RenderFrame();
  EXPECT_EQ(render_->frameWidth(), 1280);
  float a = Luma(At(955, 540)), b = Luma(At(965, 540));
  EXPECT_GT(a, 0.15f);
  EXPECT_LT(b, 0.85f);
  EXPECT_LT(Luma(At(900, 540)), Luma(At(1020, 540)));
  EXPECT_TRUE(Near(At(100, 540), Color::Black(), 2));
  EXPECT_TRUE(Near(At(1800, 540), Color::White(), 2));
}

}  // namespace
}  // namespace engine::test
