#pragma once
// Owns the SDL renderer and draws each frame: the cameras' world picture (sorted,
// culled renderers), the post effects, then the overlays (the UI canvas), into the
// frame, which is shown letterboxed in the window or kept in memory off-screen.
// Everything is placed in logical pixels (1920x1080 by default); the frame holds as
// many pixels as the window shows of it (at most the logical size), off-screen the
// logical size.
//
// Backends:
//   Window     - a resizable window, vsync, SDL_RenderSetLogicalSize so input arrives
//                in logical pixels. Fails with a clear message when there is no display.
//   Offscreen  - SDL's "offscreen" video driver (OpenGL through llvmpipe, the same pixels
//                as a window under Xvfb), falling back to "dummy" with the software
//                renderer. $SDL_VIDEODRIVER, when set, wins. Draws only when asked
//                (RenderFrame(), a screenshot frame), unless drawEveryFrame is set.
#include <SDL2/SDL.h>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/PostEffects.h"

namespace engine {

class Camera;
class Renderer;
class RenderTexture;
class SdlPainter;
struct DrawContext;

struct RenderOptions {
  enum class Backend { Window, Offscreen };
  Backend backend = Backend::Window;
  int logicalWidth = 1920;
  int logicalHeight = 1080;
  int windowWidth = 1280;
  int windowHeight = 720;
  // Window: where it opens (SDL_WINDOWPOS_CENTERED by default) and on which display;
  // a place off every display now connected opens centred on the first one.
  int windowX = SDL_WINDOWPOS_CENTERED;
  int windowY = SDL_WINDOWPOS_CENTERED;
  int display = 0;
  bool fullscreen = false;  // desktop full-screen
  std::string title = "Zanshin";
  bool vsync = true;
  bool drawEveryFrame = false;  // off-screen only
  // Off-screen: the hidden window is windowWidth x windowHeight and the frame follows its
  // pixels as a window's frame does (to try that path without a display).
  bool frameAtWindowPixels = false;
};

class RenderSystem : public System {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  static RenderSystem& Get();
  static bool Exists();

  // Opens the backend. On failure returns false with a one-line reason in `error`.
  bool Init(const RenderOptions& options, std::string* error = nullptr);
  // Init in two steps, so start-up can do other work between them: the video driver
  // and the window (where a missing display shows), then the GL renderer (the driver's
  // long start). Between the two, PrefetchFrame may already start the first frame's
  // pictures on worker threads.
  bool OpenDisplay(const RenderOptions& options, std::string* error = nullptr);
  bool StartRenderer(std::string* error = nullptr);
  void Shutdown();
  bool displayOpen() const { return window_ != nullptr; }
  bool initialized() const { return renderer_ != nullptr; }
  // The renderer waits for the display between frames (vertical sync took).
  bool pacesFrames() const { return pacesFrames_; }
  bool windowed() const { return options_.backend == RenderOptions::Backend::Window; }
  std::string videoDriver() const;
  std::string rendererName() const;
  int logicalWidth() const { return options_.logicalWidth; }
  int logicalHeight() const { return options_.logicalHeight; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }

  // ---- the window (no-ops off-screen)
  // Desktop full-screen on or off; the window keeps its size and place for coming back.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // The windowed size and place (not the full-screen one) and the display it is on.
  struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0, display = 0;
  };
  WindowPlace windowPlace() const;
  // The window's icon from a picture file (SVG or PNG); false when it cannot be read.
  bool SetWindowIcon(const std::string& path);
  // Seconds between two refreshes of the window's display (1/60 when it does not say).
  double refreshPeriod() const;

  void SetAssetRoot(const std::string& root);

  // ---- the frame
  void Render() override;  // engine hook: draws when due
  void RenderFrame();      // draws now, whatever the backend
  long long framesDrawn() const { return framesDrawn_; }
  // Renderers drawn in the last drawn frame (every camera).
  int drawCallsLastFrame() const { return drawCallsLastFrame_; }
  // Pixels held by the cached sprite textures and the frame's targets, 4 bytes each.
  long long textureBytes() const;
  // Writes the picture of engine frame `frame` (Time::frameCount()) as PNG.
  void RequestScreenshot(const std::string& path, long long frame);
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  // Whether the requested screenshot could not be written.
  bool screenshotFailed() const { return screenshotFailed_; }
  // Writes the last drawn frame as PNG now.
  bool SaveScreenshot(const std::string& path);
  // The last drawn frame, logical pixels from the top-left. Off-screen, or in a window
  // that shows a letterbox or has just taken a screenshot; a frame drawn straight into
  // the window cannot be read back (clear).
  Color ReadPixel(int x, int y);
  // The frame's pixels: the logical size off-screen, the window's share of it in a window.
  int frameWidth() const { return frameW_; }
  int frameHeight() const { return frameH_; }
  // The frame's pixels for an output (window) of outputW x outputH: the rectangle the
  // logical frame is letterboxed into, at most the logical size.
  static std::pair<int, int> FitFramePixels(int outputW, int outputH, int logicalW, int logicalH);
  // Draws what the screen cameras see into `target` now (the screen shatter's picture),
  // placed at its size and held in as many pixels as the frame gives that size.
  void CaptureScreen(RenderTexture& target);

  // ---- overlays, drawn after the world and the post effects, in increasing order
  // `preview`, when given, walks the same pictures without changing anything, so the
  // pictures of a new screen can be started before its first frame is drawn.
  int AddOverlay(int order, std::function<void(Painter&)> draw, std::function<void(Painter&)> preview = {});
  void RemoveOverlay(int token);
  Painter& painter();

  PostEffects& postEffects() { return post_; }
  // The world is drawn at f x the logical size and scaled up (f in 0.1..1).
  void SetResolutionScale(float f);
  float resolutionScale() const { return resolutionScale_; }

  // Delivers every pending SDL event (quit, window, keys, mouse, touch) to `handler`.
  void PollEvents(const std::function<void(const SDL_Event&)>& handler);

  // ---- textures (for renderers and the painter)
  struct TextureRef {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The sprite rasterised for about `pixelSize` pixels on its longer side.
  TextureRef SpriteTexture(const std::string& name, float pixelSize);
  // Starts rasterising an SVG sprite for a later SpriteTexture of that size on a worker
  // thread, while fewer than `atOnce` are under way: a picture off the frame now (a
  // parked wipe), or one the frame about to be drawn needs.
  static constexpr size_t kPrefetchOffFrame = 4;
  static constexpr size_t kPrefetchForFrame = 8;
  void PrefetchSprite(const std::string& name, float pixelSize, size_t atOnce = kPrefetchOffFrame);
  // Starts every picture the next frame draws, the world's and the overlays', on worker
  // threads: before the first frame of a screen, whose pictures are all new.
  static constexpr size_t kPrefetchNewScreen = 32;
  void PrefetchFrame();
  // Pictures being rasterised on worker threads now.
  size_t picturesUnderWay() const { return prefetching_.size(); }
  void OnSceneLoaded(const std::string& scene) override;
  // A soft white disc (the default particle).
  SDL_Texture* DiscTexture();
  SDL_Texture* CreateTargetTexture(int width, int height);
  void TrackRenderTexture(RenderTexture* rt);
  void ForgetRenderTexture(RenderTexture* rt);

 private:
  bool OpenWindow(std::string* error);
  bool OpenOffscreen(std::string* error);
  bool CreateRenderer(bool vsync);
  bool FollowsWindowPixels() const { return windowed() || options_.frameAtWindowPixels; }
  std::pair<int, int> FramePixels() const;
  void EnsureFrameTargets();
  // Makes `target` current with logical coordinates scaled to its `pixels` (the frame's,
  // the world's).
  void UseTarget(SDL_Texture* target, int logicalW, int logicalH, int pixelsW, int pixelsH);
  // The frame (its target, or the window when drawn into straight) with logicalW x
  // logicalH coordinates spanning it.
  void UseFrame(int logicalW, int logicalH);
  void UseFrame();
  // Sprites are rasterised for the window's pixels, not the logical frame's (at most 1).
  void UpdateRasterScale();
  // The screen cameras' picture into the current target, placed at width x height (its
  // pixels unless a scale is set).
  void DrawWorld(int width, int height, const std::vector<Camera*>& cameras);
  void DrawCamera(Camera& cam, int width, int height);
  // What `cam` draws on a target of width x height: the context and the visible
  // renderers in drawing order.
  std::vector<Renderer*> VisibleRenderers(Camera& cam, int width, int height, DrawContext& ctx);
  void WorldSize(int& width, int& height) const;
  void PrefetchOverlays();
  bool prefetchDue_ = false;  // a scene was loaded: its first drawn frame prefetches
  void ComposeWorld();
  void DrawVignette();
  void DrawColorGrading();
  void DrawOverlays();
  void Present();
  void WriteScreenshot(const std::string& path);
  void ReleaseTextures();

  RenderOptions options_;
  WindowPlace placeBeforeFullscreen_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool pacesFrames_ = false;
  bool ownsVideo_ = false;
  SDL_Texture* frame_ = nullptr;  // the frame, frameW_ x frameH_ pixels
  int frameW_ = 0, frameH_ = 0;
  bool direct_ = false;                              // this frame goes straight into the window
  bool wantFrame_ = false;                           // a read-back needs the frame target
  float windowScaleX_ = 1.0f, windowScaleY_ = 1.0f;  // the window's logical-size scale
  SDL_Texture* world_ = nullptr;                     // the world at the resolution scale
  int worldW_ = 0, worldH_ = 0;                      // the world's logical size this frame
  int worldPxW_ = 0, worldPxH_ = 0;                  // and the pixels it is drawn at
  int worldTexW_ = 0, worldTexH_ = 0;                // world_'s size
  bool WorldNeedsItsOwnTarget() const;
  SDL_Texture* blurA_ = nullptr;
  SDL_Texture* blurB_ = nullptr;
  SDL_Texture* vignetteTex_ = nullptr;
  float vignetteSmoothness_ = -1.0f;
  SDL_Texture* disc_ = nullptr;
  float resolutionScale_ = 1.0f;
  PostEffects post_;
  long long framesDrawn_ = 0;
  int drawCalls_ = 0, drawCallsLastFrame_ = 0;

  std::string screenshotPath_;
  bool screenshotFailed_ = false;
  long long screenshotFrame_ = -1;

  struct Overlay {
    int order;
    int token;
    std::function<void(Painter&)> draw;
    std::function<void(Painter&)> preview;
  };
  std::vector<Overlay> overlays_;
  int nextOverlayToken_ = 1;
  std::unique_ptr<SdlPainter> painter_;

  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long long lastDrawn = 0;  // framesDrawn_ when last asked for
  };
  // A sprite's texture not drawn for half a minute of frames is let go (another screen's
  // picture, a size no longer drawn, an enemy kind that stopped coming); it is read again
  // if it comes back. Looked at once a second.
  static constexpr long long kIdleSpriteFrames = 1800;
  static constexpr long long kIdleSweepFrames = 60;
  void DropIdleSpriteTextures();
  // The cache key ("name@bucket") and bucket of a sprite drawn `pixelSize` pixels long.
  std::pair<std::string, int> SpriteKey(const std::string& name, float pixelSize) const;
  void DropSpriteTextures();
  std::unordered_map<std::string, CachedTexture> spriteTextures_;
  std::unordered_map<std::string, std::future<SDL_Surface*>> prefetching_;
  float rasterScale_ = 1.0f;
  std::vector<RenderTexture*> renderTextures_;
};

}  // namespace engine
