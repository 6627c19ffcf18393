#include "engine/render/RenderSystem.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteAssets.h"

namespace engine {
namespace {
// The first instance constructed, until it is destroyed; later instances do not replace it.
RenderSystem* g_render = nullptr;
// The default limit in DrawContext and the constant here are written separately; this stops the
// build if they drift apart.
static_assert(DrawContext{}.prefetchAtOnce == RenderSystem::kPrefetchForFrame);

constexpr int kMinSpritePx = 8;
// A world within 1/kWorldSnap of the frame's pixels is drawn at the frame's.
constexpr int kWorldSnap = 16;

// Sizes an SVG is rasterised at: half octaves (8, 11, 16, 23, 32, ...), so a texture is
// at most about 1.4 times the size drawn on each side, up to `cap`.
int SpriteBucket(float pixelSize, int cap) {
  // A size of 50 steps through 8, 11, 16, 23, 32 and 45 to 64, or gives 60 if the cap is 60. The
  // cap also ends the loop for sizes no step would reach.
  double want = std::max(1.0, std::ceil(static_cast<double>(pixelSize)));
  for (int step = 0;; ++step) {
    int p = static_cast<int>(std::lround(kMinSpritePx * std::exp2(step * 0.5)));
    if (p >= want || p >= cap) return std::min(p, cap);
  }
}

// Stands in for the frame's painter to learn which pictures it will draw, at what size,
// and starts them on worker threads. Pictures off the frame are left to the real pass,
// which starts them fewer at a time.
class PrefetchPainter final : public Painter {
 public:
  PrefetchPainter(RenderSystem& system, size_t atOnce) : system_(system), atOnce_(atOnce) {}
  glm::vec2 Size() const override {
    return {static_cast<float>(system_.logicalWidth()), static_cast<float>(system_.logicalHeight())};
  }
  void FillRect(const RectF&, const Color&) override {}
  void DrawSprite(const std::string& sprite, const RectF& r, const Color&, float fillX, float rotation) override {
    // Skips sprites that would show nothing, so they do not use up the limited number of pictures
    // in progress.
    if (std::clamp(fillX, 0.0f, 1.0f) <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    if (OutsideFrame(TurnedBounds(r, rotation), Size())) return;
    // The longer side decides the raster size, and the result is kept by the system, not by this
    // painter.
    system_.PrefetchSprite(sprite, std::max(r.w, r.h), atOnce_);
  }
  void DrawText(const std::string&, const std::string&, float, const RectF&, TextAlign, const Color&) override {}
  // No text is measured here, so a preview that places sprites by text size sees a size of zero.
  glm::vec2 MeasureText(const std::string&, const std::string&, float) override { return {0.0f, 0.0f}; }
  void PushClip(const RectF&) override {}
  void PopClip() override {}

 private:
  RenderSystem& system_;
  size_t atOnce_;
};

float SmoothStep(float e0, float e1, float x) {
  // Needs e0 and e1 to differ. Halfway between them the result is 0.5, and a quarter of the way it
  // is about 0.16, so both ends level off smoothly.
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

RenderSystem::RenderSystem() {
  if (!g_render) g_render = this;
}

RenderSystem::~RenderSystem() {
  Shutdown();
  if (Engine::Exists()) Engine::Get().RemoveSystem(this);
  if (g_render == this) g_render = nullptr;
}

// Needs a living instance; ask Exists() first when that is not certain.
RenderSystem& RenderSystem::Get() { return *g_render; }
bool RenderSystem::Exists() { return g_render != nullptr; }

void RenderSystem::SetAssetRoot(const std::string& root) {
  // Cached and pending pictures are keyed by name alone, not by root, so they go before the names
  // start to mean files under the new root.
  DropSpriteTextures();
  SpriteAssets::SetRoot(root);
}

std::string RenderSystem::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

std::string RenderSystem::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
  return info.name;
}

// ---------------------------------------------------------------- backends

bool RenderSystem::Init(const RenderOptions& options, std::string* error) {
  // The renderer is not tried when the display fails, so `error` keeps the first cause.
  return OpenDisplay(options, error) && StartRenderer(error);
}

bool RenderSystem::OpenDisplay(const RenderOptions& options, std::string* error) {
  // Opening again starts from nothing: the old renderer, textures and window are released first.
  if (window_) Shutdown();
  options_ = options;
  // Both sizes are used as divisors later on, so neither may be zero.
  options_.logicalWidth = std::max(1, options_.logicalWidth);
  options_.logicalHeight = std::max(1, options_.logicalHeight);
  std::string err;
  bool ok = windowed() ? OpenWindow(&err) : OpenOffscreen(&err);
  if (!ok) {
    if (error) *error = err;
    // Undoes whatever part of the opening succeeded, including the video subsystem.
    Shutdown();
    return false;
  }
  UpdateRasterScale();
  Log::Debug("Render: " + videoDriver());
  return true;
}

bool RenderSystem::StartRenderer(std::string* error) {
  // A second call is a success that changes nothing.
  if (renderer_) return true;
  std::string err;
  if (!window_)
    err = "the display is not open";
  else if (!CreateRenderer(windowed() && options_.vsync))
    err = std::string(windowed() ? "cannot create a renderer: " : "cannot create an off-screen renderer: ") +
          SDL_GetError();
  // The message was built before this point, so the SDL calls in Shutdown cannot replace the error
  // text it quotes.
  if (!err.empty()) {
    if (error) *error = err;
    Shutdown();
    return false;
  }
  // Input arrives in logical pixels; the frame is letterboxed into the window.
  if (windowed()) SDL_RenderSetLogicalSize(renderer_, options_.logicalWidth, options_.logicalHeight);
  if (!TTF_WasInit()) TTF_Init();
  painter_ = std::make_unique<SdlPainter>(*this, renderer_);
  // OpenDisplay estimated the scale from the window; now the renderer's own output size decides.
  // If the two differ in scale, pictures started in between are dropped.
  UpdateRasterScale();
  return true;
}

bool RenderSystem::CreateRenderer(bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_ && vsync) renderer_ = SDL_CreateRenderer(window_, -1, flags & ~SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is slow for rotated and geometry drawing, but it always works.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  SDL_RendererInfo info{};
  pacesFrames_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  return renderer_ != nullptr;
}

bool RenderSystem::OpenWindow(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  ownsVideo_ = true;
  std::string driver = videoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    *error = "cannot open a window: no display available (SDL fell back to its '" + driver + "' video driver)";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // A remembered place on a display that is gone (or off its edge) opens centred on
  // the first display instead of out of sight.
  int x = options_.windowX, y = options_.windowY, display = options_.display;
  if (display < 0 || display >= SDL_GetNumVideoDisplays()) display = 0;
  SDL_Rect bounds{0, 0, 0, 0};
  const bool centred = SDL_WINDOWPOS_ISCENTERED(x) || SDL_WINDOWPOS_ISCENTERED(y);
  if (centred || SDL_GetDisplayBounds(display, &bounds) != 0 || x < bounds.x || y < bounds.y ||
      x >= bounds.x + bounds.w || y >= bounds.y + bounds.h) {
    x = y = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(display)));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), x, y, options_.windowWidth, options_.windowHeight, flags);
  if (!window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (options_.fullscreen) placeBeforeFullscreen_ = {x, y, options_.windowWidth, options_.windowHeight, display};
  return true;
}

void RenderSystem::SetFullscreen(bool on) {
  if (!window_ || !windowed() || on == fullscreen()) return;
  if (!on) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  // Taken before going full-screen: the place to come back to and to remember.
  placeBeforeFullscreen_ = windowPlace();
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool RenderSystem::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

RenderSystem::WindowPlace RenderSystem::windowPlace() const {
  if (!window_) return {};
  if (fullscreen() && placeBeforeFullscreen_.w > 0) return placeBeforeFullscreen_;
  WindowPlace p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.w, &p.h);
  p.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  return p;
}

bool RenderSystem::SetWindowIcon(const std::string& path) {
  if (!window_ || !windowed()) return false;
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) return false;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

double RenderSystem::refreshPeriod() const {
  SDL_DisplayMode mode{};
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

bool RenderSystem::OpenOffscreen(std::string* error) {
  // $SDL_VIDEODRIVER overrides this hint.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  bool up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!up) {
    // The first driver may not be built into this SDL, so the hint is changed and the start tried
    // once more.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!up) {
    *error = std::string("cannot start off-screen video: ") + SDL_GetError();
    return false;
  }
  ownsVideo_ = true;
  // The window is never shown: everything is drawn into the frame texture.
  const bool sized = options_.frameAtWindowPixels;
  // A 64 by 64 window is enough to hang a renderer on; it takes the requested size when the frame
  // has to follow the window's pixels.
  window_ = SDL_CreateWindow(options_.title.c_str(), 0, 0, sized ? std::max(1, options_.windowWidth) : 64,
                             sized ? std::max(1, options_.windowHeight) : 64, SDL_WINDOW_HIDDEN);
  if (!window_) {
    *error = std::string("cannot create an off-screen surface: ") + SDL_GetError();
    return false;
  }
  return true;
}

// Destroys the textures while the renderer still exists. RenderTexture objects belong to others,
// so they are kept and just lose their texture and content flag, which lets them be filled again
// later.
void RenderSystem::ReleaseTextures() {
  DropSpriteTextures();
  for (auto* rt : renderTextures_) {
    if (rt->tex_) SDL_DestroyTexture(rt->tex_);
    rt->tex_ = nullptr;
    rt->hasContent_ = false;
  }
  renderTextures_.clear();
  for (SDL_Texture** t : {&frame_, &world_, &blurA_, &blurB_, &vignetteTex_, &disc_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  // Smoothness is clamped to at least 0.01 when drawn, so -1 matches no setting and forces a
  // rebuild.
  vignetteSmoothness_ = -1.0f;
  frameW_ = frameH_ = worldW_ = worldH_ = worldPxW_ = worldPxH_ = worldTexW_ = worldTexH_ = 0;
}

void RenderSystem::Shutdown() {
  // The order matters: the painter uses the renderer, textures belong to the renderer, and the
  // renderer belongs to the window. Pointers and flags are cleared along the way, so a repeated
  // call finds nothing left to release.
  painter_.reset();
  if (renderer_)
    ReleaseTextures();
  else
    DropSpriteTextures();  // pictures started before the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  ownsVideo_ = false;
}

void RenderSystem::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  if (!ownsVideo_) return;
  SDL_Event e;
  // The queue is emptied even without a handler, so events do not pile up.
  while (SDL_PollEvent(&e))
    if (handler) handler(e);
}

// ---------------------------------------------------------------- textures

SDL_Texture* RenderSystem::CreateTargetTexture(int width, int height) {
  if (!renderer_) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    Log::Error(std::string("Render target: ") + SDL_GetError());
    return nullptr;
  }
  // Blending is the default for a new target; callers that want a plain overwrite, such as the
  // frame and world targets, change it afterwards.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void RenderSystem::TrackRenderTexture(RenderTexture* rt) { renderTextures_.push_back(rt); }
void RenderSystem::ForgetRenderTexture(RenderTexture* rt) { std::erase(renderTextures_, rt); }

std::pair<std::string, int> RenderSystem::SpriteKey(const std::string& name, float pixelSize) const {
  bool vector = SpriteAssets::IsVector(name);
  // No more pixels than the window shows: the frame is drawn at the logical size, but a
  // smaller window only ever shows rasterScale_ of it; and a sprite drawn larger than the
  // screen is only ever partly on it. Soft pictures ask for fewer still.
  float k = rasterScale_ * (vector ? SpriteAssets::RasterScale(name) : 1.0f);
  // With a logical size of 1920 by 1080 and a scale of 0.5 the cap is 960. It does not fall below
  // the smallest raster size.
  const int cap = std::max(kMinSpritePx,
                           static_cast<int>(std::lround(std::max(options_.logicalWidth, options_.logicalHeight) * k)));
  // At that scale a vector sprite drawn 100 pixels large wants 50 and gets bucket 64. Other
  // pictures have one fixed size, so they share bucket 0 whatever size is asked for. A size that
  // is not finite counts as 0 and gets the smallest bucket.
  int bucket = vector ? SpriteBucket(std::isfinite(pixelSize) ? pixelSize * k : 0.0f, cap) : 0;
  return {name + '@' + std::to_string(bucket), bucket};
}

RenderSystem::TextureRef RenderSystem::SpriteTexture(const std::string& name, float pixelSize) {
  if (!renderer_ || name.empty()) return {};
  auto [key, bucket] = SpriteKey(name, pixelSize);
  if (auto it = spriteTextures_.find(key); it != spriteTextures_.end()) {
    // Marks the texture as in use, which keeps DropIdleSpriteTextures from removing it.
    it->second.lastDrawn = framesDrawn_;
    return {it->second.texture, it->second.width, it->second.height};
  }
  SDL_Surface* s = nullptr;
  if (auto it = prefetching_.find(key); it != prefetching_.end()) {
    // Waits for the worker if it has not finished, and takes over the surface. The entry is then
    // erased, because a future gives its result once.
    s = it->second.get();
    prefetching_.erase(it);
  } else {
    s = SpriteAssets::LoadSurface(name, bucket);
  }
  CachedTexture c;
  c.lastDrawn = framesDrawn_;
  if (s) {
    c.texture = SDL_CreateTextureFromSurface(renderer_, s);
    c.width = s->w;
    c.height = s->h;
    // The texture has its own copy of the pixels, so the surface is released whether or not the
    // upload worked.
    SDL_FreeSurface(s);
    if (c.texture) {
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
    }
  }
  spriteTextures_[key] = c;  // a missing sprite is remembered as empty
  return {c.texture, c.width, c.height};
}

void RenderSystem::PrefetchSprite(const std::string& name, float pixelSize, size_t atOnce) {
  if (!kThreadsAvailable || !window_ || name.empty() || prefetching_.size() >= atOnce || !SpriteAssets::IsVector(name))
    return;
  auto [key, bucket] = SpriteKey(name, pixelSize);
  if (spriteTextures_.count(key) || prefetching_.count(key)) return;
  SpriteAssets::Picture picture = SpriteAssets::Find(name);
  try {
    prefetching_.emplace(key, std::async(std::launch::async, [picture = std::move(picture), bucket = bucket] {
                           SDL_Surface* s = SpriteAssets::Rasterise(picture, bucket);
                           SDL_TLSCleanup();  // SDL's per-thread error text, left by threads it did not start
                           return s;
                         }));
  } catch (const std::system_error&) {
    // No thread to spare: the sprite is rasterised when it is first drawn.
  }
}

void RenderSystem::DropIdleSpriteTextures() {
  bool dropped = false;
  for (auto it = spriteTextures_.begin(); it != spriteTextures_.end();) {
    if (it->second.texture && framesDrawn_ - it->second.lastDrawn > kIdleSpriteFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = spriteTextures_.erase(it);
      dropped = true;
    } else {
      ++it;
    }
  }
#if defined(__GLIBC__)
  // The driver keeps pictures in the process's heap: give the freed pages back.
  if (dropped) malloc_trim(0);
#else
  (void)dropped;
#endif
}

void RenderSystem::DropSpriteTextures() {
  for (auto& [key, pending] : prefetching_)
    if (SDL_Surface* s = pending.get()) SDL_FreeSurface(s);
  prefetching_.clear();
  for (auto& [key, t] : spriteTextures_) SDL_DestroyTexture(t.texture);
  spriteTextures_.clear();
}

// An estimate at 4 bytes per pixel: a 1920 by 1080 target counts as 8294400. Padding and driver
// overhead are not included.
long long RenderSystem::textureBytes() const {
  auto bytes = [](SDL_Texture* t) -> long long {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
    return 4ll * w * h;
  };
  long long total = 0;
  for (const auto& [k, t] : spriteTextures_) total += 4ll * t.width * t.height * (t.texture ? 1 : 0);
  for (const RenderTexture* rt : renderTextures_) total += bytes(rt->tex_);
  for (SDL_Texture* t : {frame_, world_, blurA_, blurB_, vignetteTex_, disc_}) total += bytes(t);
  return total;
}

SDL_Texture* RenderSystem::DiscTexture() {
  // Built on first use and kept until ReleaseTextures.
  if (disc_ || !renderer_) return disc_;
  constexpr int n = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque out to 0.8 of the radius, then fading to clear at the rim; the corners lie beyond 1
      // and stay clear. The colour is white, so the vertex colour alone tints it.
      auto a = static_cast<Uint32>(255.0f * (1.0f - SmoothStep(0.8f, 1.0f, d)));
      px[y * (s->pitch / 4) + x] = (a << 24) | 0xFFFFFFu;
    }
  disc_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(disc_, SDL_ScaleModeLinear);
  return disc_;
}

// ---------------------------------------------------------------- overlays and settings

int RenderSystem::AddOverlay(int order, std::function<void(Painter&)> draw, std::function<void(Painter&)> preview) {
  int token = nextOverlayToken_++;
  Overlay o{order, token, std::move(draw), std::move(preview)};
  // The list stays sorted by order, and upper_bound puts a newcomer after its equals, so of two
  // overlays with the same order the later one is drawn on top.
  auto it = std::upper_bound(overlays_.begin(), overlays_.end(), o,
                             [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  overlays_.insert(it, std::move(o));
  return token;
}

void RenderSystem::RemoveOverlay(int token) {
  std::erase_if(overlays_, [&, token = token](const Overlay& o) { return o.token == token; });
}

// Exists from a successful StartRenderer until Shutdown; calling this outside that span is not
// allowed.
Painter& RenderSystem::painter() { return *painter_; }

void RenderSystem::SetResolutionScale(float f) { resolutionScale_ = std::clamp(f, 0.1f, 1.0f); }

void RenderSystem::RequestScreenshot(const std::string& path, long long frame) {
  // There is one pending request: a new one replaces it. The frame is compared with
  // Time::frameCount(), and one already past is taken at the next Render.
  screenshotPath_ = path;
  screenshotFrame_ = frame;
}

// ---------------------------------------------------------------- the frame

void RenderSystem::Render() {
  if (!renderer_) return;
  bool shotDue = !screenshotPath_.empty() && Time::frameCount() >= screenshotFrame_;
  // An off-screen run skips drawing unless it was asked to draw each frame or a screenshot is due.
  if (windowed() || options_.drawEveryFrame || shotDue) RenderFrame();
  if (shotDue) {
    WriteScreenshot(screenshotPath_);
    // Cleared after the write and not before, because a non-empty path is what makes
    // EnsureFrameTargets keep a readable frame texture.
    screenshotPath_.clear();
  }
}

void RenderSystem::WorldSize(int& width, int& height) const {
  // A logical size of 1920 by 1080 at a scale of 0.75 gives 1440 by 810.
  width = std::max(1, static_cast<int>(std::lround(options_.logicalWidth * resolutionScale_)));
  height = std::max(1, static_cast<int>(std::lround(options_.logicalHeight * resolutionScale_)));
}

bool RenderSystem::WorldNeedsItsOwnTarget() const {
  // Blurring reads the world back as a texture, and a different pixel size needs scaling; both
  // call for a separate target. The sizes compared are set in EnsureFrameTargets, so this is
  // meaningful after they are.
  return post_.depthOfField.enabled || worldPxW_ != frameW_ || worldPxH_ != frameH_;
}

std::pair<int, int> RenderSystem::FramePixels() const {
  const int lw = options_.logicalWidth, lh = options_.logicalHeight;
  int w = 0, h = 0;
  if (!FollowsWindowPixels() || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {lw, lh};
  return FitFramePixels(w, h, lw, lh);
}

std::pair<int, int> RenderSystem::FitFramePixels(int outputW, int outputH, int logicalW, int logicalH) {
  // The letterboxed rectangle SDL_RenderSetLogicalSize shows the frame in, so the frame
  // lands on it pixel for pixel; a window larger than the logical size gets the logical
  // size scaled up.
  const double want = static_cast<double>(logicalW) / logicalH, real = static_cast<double>(outputW) / outputH;
  int w = outputW, h = outputH;
  // For a logical 1920 by 1080, an output of 960 by 800 is too tall and gives 960 by 540, while
  // one of 1000 by 540 is too wide and gives 960 by 540 as well.
  if (std::abs(want - real) >= 0.0001) {
    if (want > real)
      h = static_cast<int>(std::floor(logicalH * (static_cast<double>(outputW) / logicalW)));
    else
      w = static_cast<int>(std::floor(logicalW * (static_cast<double>(outputH) / logicalH)));
  }
  if (w >= logicalW || h >= logicalH) return {logicalW, logicalH};
  return {std::max(1, w), std::max(1, h)};
}

void RenderSystem::EnsureFrameTargets() {
  auto [fw, fh] = FramePixels();
  // A window the frame fills edge to edge is drawn into straight, without a frame target
  // and its copy; the frame target is kept for the letterboxed window and for pictures
  // read back (screenshots).
  int ow = 0, oh = 0;
  // SDL_GetRendererOutputSize describes the current target, so the window must be the target for
  // this comparison to hold.
  direct_ = windowed() && screenshotPath_.empty() && !wantFrame_ && SDL_GetRenderTarget(renderer_) == nullptr &&
            SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && ow == fw && oh == fh;
  if (direct_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    // Read while the window's own scale is in force. UseFrame changes it during a direct frame,
    // and RenderFrame puts it back at the end so the next read gets the same value.
    SDL_RenderGetScale(renderer_, &windowScaleX_, &windowScaleY_);
    frameW_ = fw;
    frameH_ = fh;
  } else if (!frame_ || fw != frameW_ || fh != frameH_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = CreateTargetTexture(fw, fh);
    // The frame replaces whatever it is copied onto, so no blending is wanted.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    frameW_ = fw;
    frameH_ = fh;
  }
  int ww = 0, wh = 0;
  WorldSize(ww, wh);
  worldW_ = ww;
  worldH_ = wh;
  // No more pixels for the world than the frame has; one nearly as large is drawn at the
  // frame's, straight into it, which saves a full-screen copy and a target.
  if (ww * kWorldSnap >= fw * (kWorldSnap - 1) && wh * kWorldSnap >= fh * (kWorldSnap - 1)) {
    ww = fw;
    wh = fh;
  }
  worldPxW_ = ww;
  worldPxH_ = wh;
  if (!WorldNeedsItsOwnTarget()) return;
  // Compared with the size the texture was made at, not with worldPxW_, which also changes in
  // frames that do not use this target.
  if (!world_ || ww != worldTexW_ || wh != worldTexH_) {
    if (world_) SDL_DestroyTexture(world_);
    world_ = CreateTargetTexture(ww, wh);
    SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
    worldTexW_ = ww;
    worldTexH_ = wh;
  }
}

std::vector<Renderer*> RenderSystem::VisibleRenderers(Camera& cam, int width, int height, DrawContext& ctx) {
  ctx.sdl = renderer_;
  ctx.system = this;
  ctx.viewMin = cam.viewMin();
  ctx.viewMax = cam.viewMax();
  ctx.targetSize = {static_cast<float>(width), static_cast<float>(height)};
  // A target 1080 high showing 10 world units gives 108 pixels per unit.
  ctx.pixelsPerUnit = static_cast<float>(height) / (ctx.viewMax.y - ctx.viewMin.y);
  // The depth range is wide enough that in practice x and y alone decide what is visible.
  Bounds view = Bounds::FromMinMax({ctx.viewMin, -1e9f}, {ctx.viewMax, 1e9f});

  std::vector<Renderer*> visible;
  for (Renderer* r : Renderer::Registered()) {
    // The HasContent test also protects later steps: MeshRenderer::Draw relies on it for a
    // non-null mesh.
    if (!r->isActiveAndEnabled() || !cam.SeesLayer(r->gameObject().layer) || !r->HasContent()) continue;
    if (!view.Intersects(r->bounds())) continue;
    visible.push_back(r);
  }
  std::sort(visible.begin(), visible.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort does not keep equal items in place, so creation order settles ties and overlapping
    // renderers do not swap from frame to frame.
    return a->creationOrder() < b->creationOrder();
  });
  return visible;
}

void RenderSystem::DrawCamera(Camera& cam, int width, int height) {
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    const Color& bg = cam.backgroundColor;
    SDL_SetRenderDrawColor(renderer_, bg.R8(), bg.G8(), bg.B8(), 255);
    SDL_RenderClear(renderer_);
  }
  DrawContext ctx;
  const std::vector<Renderer*> visible = VisibleRenderers(cam, width, height, ctx);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  GeometryBatcher batcher(renderer_);
  ctx.batcher = &batcher;
  // A separate pass before drawing, so that workers can rasterise later sprites while earlier ones
  // are being drawn.
  for (Renderer* r : visible) r->Prefetch(ctx);
  for (Renderer* r : visible) r->Draw(ctx);
  // Counts visible renderers, not calls to SDL, which the batcher may merge.
  drawCalls_ += static_cast<int>(visible.size());
  // Must happen before returning: the batcher is local, and the caller may switch the render
  // target next.
  batcher.Flush();
}

void RenderSystem::UseTarget(SDL_Texture* target, int logicalW, int logicalH, int pixelsW, int pixelsH) {
  SDL_SetRenderTarget(renderer_, target);  // also resets the scale to 1
  // Drawing 1920 by 1080 units on 960 by 540 pixels sets a scale of 0.5, so drawing code keeps
  // working in units.
  if (pixelsW != logicalW || pixelsH != logicalH)
    SDL_RenderSetScale(renderer_, static_cast<float>(pixelsW) / static_cast<float>(logicalW),
                       static_cast<float>(pixelsH) / static_cast<float>(logicalH));
}

void RenderSystem::UseFrame(int logicalW, int logicalH) {
  if (!direct_) {
    UseTarget(frame_, logicalW, logicalH, frameW_, frameH_);
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  // Builds on the window's scale instead of replacing it. With a logical width of 1920 in a window
  // 960 wide that scale is 0.5, and a world of 960 units gives 0.5 * 1920 / 960 = 1.
  SDL_RenderSetScale(renderer_,
                     windowScaleX_ * static_cast<float>(options_.logicalWidth) / static_cast<float>(logicalW),
                     windowScaleY_ * static_cast<float>(options_.logicalHeight) / static_cast<float>(logicalH));
}

void RenderSystem::UseFrame() { UseFrame(options_.logicalWidth, options_.logicalHeight); }

void RenderSystem::DrawWorld(int width, int height, const std::vector<Camera*>& cameras) {
  // Cleared first because a camera may be set not to clear, and there may be no camera at all.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (Camera* c : cameras) {
    // These draw into their own textures earlier in RenderFrame.
    if (c->targetTexture) continue;
    DrawCamera(*c, width, height);
  }
}

namespace {
std::vector<Camera*> SortedCameras() {
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  // Lower depths are drawn first and end up underneath; the stable sort keeps cameras of equal
  // depth in their listed order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}
}  // namespace

void RenderSystem::CaptureScreen(RenderTexture& target) {
  if (!renderer_) return;
  // As many pixels as the frame gives the same share of the screen: the picture is only
  // ever shown on the frame.
  int pw = target.width(), ph = target.height();
  if (frameW_ > 0 && frameH_ > 0) {
    // With a logical width of 1920 and a frame 960 wide, a target 960 wide gets 480 pixels. The
    // upper bound keeps it from growing past its own size.
    pw = std::clamp(static_cast<int>(std::lround(static_cast<double>(pw) * frameW_ / options_.logicalWidth)), 1, pw);
    ph = std::clamp(static_cast<int>(std::lround(static_cast<double>(ph) * frameH_ / options_.logicalHeight)), 1, ph);
  }
  int tw = 0, th = 0;
  if (target.tex_ && (SDL_QueryTexture(target.tex_, nullptr, nullptr, &tw, &th) != 0 || tw != pw || th != ph)) {
    SDL_DestroyTexture(target.tex_);
    target.tex_ = nullptr;
    // A new texture is tracked again below, so without this the target would be listed twice and
    // counted twice in textureBytes.
    ForgetRenderTexture(&target);
  }
  if (!target.tex_) {
    target.tex_ = CreateTargetTexture(pw, ph);
    if (!target.tex_) return;
    TrackRenderTexture(&target);
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  // Drawing still uses the target's nominal size as its units; the scale absorbs the smaller
  // texture.
  UseTarget(target.tex_, target.width(), target.height(), pw, ph);
  DrawWorld(target.width(), target.height(), SortedCameras());
  target.MarkDrawn();
  SDL_SetRenderTarget(renderer_, previous);
}

void RenderSystem::UpdateRasterScale() {
  float scale = 1.0f;
  int w = 0, h = 0;
  // Before the renderer exists the window's own pixels stand in for its output, so the
  // first frame's pictures start at the size they will be drawn (the renderer's answer
  // is checked once it is there).
  if (FollowsWindowPixels() && !renderer_) SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (FollowsWindowPixels() && renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
  if (w > 0 && h > 0) {
    // A window of 1000 by 700 for a logical 1920 by 1080 fits at 0.52, which is rounded up to 9/16
    // = 0.5625.
    float fit = std::min(static_cast<float>(w) / static_cast<float>(options_.logicalWidth),
                         static_cast<float>(h) / static_cast<float>(options_.logicalHeight));
    // In sixteenths, rounded up, so resizing by a few pixels keeps the textures.
    scale = std::clamp(std::ceil(fit * 16.0f) / 16.0f, 0.0625f, 1.0f);
  }
  if (scale == rasterScale_) return;
  // Raster sizes in the cache keys were computed with the old scale, so both finished and pending
  // pictures are dropped before it changes.
  DropSpriteTextures();
  rasterScale_ = scale;
}

void RenderSystem::RenderFrame() {
  if (!renderer_) return;
  // With a texture current SDL reports its size as the output's; the window's is wanted.
  if (FollowsWindowPixels()) SDL_SetRenderTarget(renderer_, nullptr);
  UpdateRasterScale();
  // Comes after UpdateRasterScale, which could otherwise throw away the pictures just started.
  if (prefetchDue_) {
    prefetchDue_ = false;
    PrefetchFrame();
  }
  EnsureFrameTargets();
  drawCalls_ = 0;
  auto cams = SortedCameras();
  // Cameras with their own target draw first, so the screen can show their picture.
  for (Camera* c : cams) {
    if (!c->targetTexture) continue;
    if (SDL_Texture* t = c->targetTexture->texture()) {
      SDL_SetRenderTarget(renderer_, t);
      DrawCamera(*c, c->targetTexture->width(), c->targetTexture->height());
      c->targetTexture->MarkDrawn();
    }
  }
  if (WorldNeedsItsOwnTarget()) {
    UseTarget(world_, worldW_, worldH_, worldPxW_, worldPxH_);
    DrawWorld(worldW_, worldH_, cams);
    ComposeWorld();
  } else {
    // At the frame's pixels and unblurred the world goes straight into the frame: one
    // full-screen copy fewer, and no second frame-sized target.
    UseFrame(worldW_, worldH_);
    DrawWorld(worldW_, worldH_, cams);
  }
  // Grading and vignette come before the overlays, so the UI keeps its own colours.
  if (post_.colorGrading.enabled) DrawColorGrading();
  if (post_.vignette.enabled && post_.vignette.intensity > 0.0f) DrawVignette();
  DrawOverlays();
  if (direct_) UseFrame();  // the window's own scale again, which maps the mouse too
  drawCallsLastFrame_ = drawCalls_;
  ++framesDrawn_;
  if (framesDrawn_ % kIdleSweepFrames == 0) DropIdleSpriteTextures();
  Present();
}

// Just sets a flag; the prefetch runs once at the start of the next RenderFrame, with the raster
// scale up to date.
void RenderSystem::OnSceneLoaded(const std::string&) { prefetchDue_ = true; }

void RenderSystem::PrefetchFrame() {
  if (!window_) return;
  int ww = 0, wh = 0;
  WorldSize(ww, wh);
  for (Camera* c : SortedCameras()) {
    const bool own = c->targetTexture != nullptr;
    DrawContext ctx;
    // Replaces the per-frame limit from the DrawContext default, since no drawing is waiting on
    // this walk yet.
    ctx.prefetchAtOnce = kPrefetchNewScreen;
    for (Renderer* r :
         VisibleRenderers(*c, own ? c->targetTexture->width() : ww, own ? c->targetTexture->height() : wh, ctx))
      r->Prefetch(ctx);
  }
  PrefetchOverlays();
}

void RenderSystem::PrefetchOverlays() {
  PrefetchPainter painter(*this, kPrefetchNewScreen);
  // A copy, as in DrawOverlays: a walk may not change the list, but nothing relies on it.
  std::vector<std::function<void(Painter&)>> list;
  for (auto& o : overlays_)
    if (o.preview) list.push_back(o.preview);
  // An overlay without a preview is left out here, and its sprites are loaded when it is first
  // drawn.
  for (auto& walk : list) walk(painter);
}

void RenderSystem::ComposeWorld() {
  UseFrame();
  if (!post_.depthOfField.enabled) {
    SDL_RenderCopy(renderer_, world_, nullptr, nullptr);
    return;
  }
  // A cheap blur: shrink the world twice with linear filtering, draw it back up, then
  // average a few offset copies to hide the blocks.
  int w4 = std::max(1, options_.logicalWidth / 4), h4 = std::max(1, options_.logicalHeight / 4);
  int w8 = std::max(1, w4 / 2), h8 = std::max(1, h4 / 2);
  if (!blurA_) blurA_ = CreateTargetTexture(w4, h4);
  if (!blurB_) blurB_ = CreateTargetTexture(w8, h8);
  SDL_SetTextureBlendMode(blurA_, SDL_BLENDMODE_NONE);
  // Has to be set again in each frame, because the averaging below leaves this texture in blend
  // mode.
  SDL_SetTextureBlendMode(blurB_, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(renderer_, blurA_);
  SDL_RenderCopy(renderer_, world_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, blurB_);
  SDL_RenderCopy(renderer_, blurA_, nullptr, nullptr);
  UseFrame();
  // An opaque first copy, which the offset copies are averaged into.
  SDL_RenderCopy(renderer_, blurB_, nullptr, nullptr);
  SDL_SetTextureBlendMode(blurB_, SDL_BLENDMODE_BLEND);
  const float r = post_.depthOfField.blurRadius;
  const float offsets[4][2] = {{-r, -r}, {r, r}, {r, -r}, {-r, r}};
  for (int i = 0; i < 4; ++i) {
    // Alpha 1/(n+1) keeps an even average of all the copies drawn so far.
    SDL_SetTextureAlphaMod(blurB_, static_cast<Uint8>(255 / (i + 2)));
    SDL_FRect dst{offsets[i][0], offsets[i][1], static_cast<float>(options_.logicalWidth),
                  static_cast<float>(options_.logicalHeight)};
    SDL_RenderCopyF(renderer_, blurB_, nullptr, &dst);
  }
  // The alpha setting stays with the texture, so it is put back for the next frame's first copy.
  SDL_SetTextureAlphaMod(blurB_, 255);
}

void RenderSystem::DrawColorGrading() {
  const auto& g = post_.colorGrading;
  const float k = std::clamp(g.amount, 0.0f, 1.0f);
  const Color tint = Lerp(Color::White(), g.tint, k);
  UseFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
  SDL_SetRenderDrawColor(renderer_, tint.R8(), tint.G8(), tint.B8(), 255);
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, g.wash.R8(), g.wash.G8(), g.wash.B8(),
                         static_cast<Uint8>(std::clamp(g.washAmount * k, 0.0f, 1.0f) * 255.0f));
  SDL_RenderFillRect(renderer_, nullptr);
}

void RenderSystem::DrawVignette() {
  const auto& v = post_.vignette;
  float smooth = std::clamp(v.smoothness, 0.01f, 1.0f);
  // Only the smoothness shapes the texture. Colour and intensity are applied as modulation below,
  // so changing them costs no rebuild.
  if (!vignetteTex_ || smooth != vignetteSmoothness_) {
    if (vignetteTex_) SDL_DestroyTexture(vignetteTex_);
    constexpr int w = 256, h = 144;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // 1 at the middle of each edge, about 1.41 in the corners.
        float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // At a smoothness of 0.5 the fade runs from 0.5 to about 1.31, so the corners at 1.41
        // reach full strength and the middle of an edge gets about two thirds.
        float a = SmoothStep(1.0f - smooth, 1.0f + 0.414f * (1.0f - smooth * 0.5f), d);
        px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0xFFFFFFu;
      }
    vignetteTex_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(vignetteTex_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(vignetteTex_, SDL_ScaleModeLinear);
    vignetteSmoothness_ = smooth;
  }
  UseFrame();
  SDL_SetTextureColorMod(vignetteTex_, v.color.R8(), v.color.G8(), v.color.B8());
  SDL_SetTextureAlphaMod(vignetteTex_, static_cast<Uint8>(std::clamp(v.intensity, 0.0f, 1.0f) * v.color.a * 255.0f));
  SDL_RenderCopy(renderer_, vignetteTex_, nullptr, nullptr);
}

void RenderSystem::DrawOverlays() {
  UseFrame();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  painter_->BeginPass();
  // A copy, so an overlay may add or remove overlays while drawing.
  std::vector<std::pair<int, std::function<void(Painter&)>>> list;
  list.reserve(overlays_.size());
  for (auto& o : overlays_) list.emplace_back(o.token, o.draw);
  for (auto& [token, draw] : list) {
    bool live = std::any_of(overlays_.begin(), overlays_.end(),
                            [&, token = token](const Overlay& o) { return o.token == token; });
    if (live && draw) draw(*painter_);
  }
  painter_->EndPass();
}

void RenderSystem::Present() {
  if (!windowed()) {
    SDL_SetRenderTarget(renderer_, frame_);
    // Nothing is shown off screen, so the queued drawing is pushed out explicitly and the frame
    // stays the current target for reading.
    SDL_RenderFlush(renderer_);
    return;
  }
  if (!direct_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    // Clears to black so that the bars beside a letterboxed frame hold no old picture.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

// ---------------------------------------------------------------- read-back

Color RenderSystem::ReadPixel(int x, int y) {
  // A frame drawn straight into the window leaves no texture to read, and the result is then
  // Color::Clear().
  if (!renderer_ || !frame_) return Color::Clear();
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_);
  Uint32 px = 0;
  // The frame pixel under the logical pixel's centre.
  auto toPixel = [](int v, int pixels, int logical) {
    // Logical x = 10 in a frame 960 wide for a logical 1920 gives 10.5 * 960 / 1920 = 5.25, so
    // pixel 5. Positions outside the screen are clamped to its edge.
    return std::clamp(static_cast<int>((v + 0.5) * pixels / logical), 0, pixels - 1);
  };
  SDL_Rect r{toPixel(x, frameW_, options_.logicalWidth), toPixel(y, frameH_, options_.logicalHeight), 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  SDL_SetRenderTarget(renderer_, previous);
  return Color::FromRGBA8((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF, (px >> 24) & 0xFF);
}

void RenderSystem::WriteScreenshot(const std::string& path) {
  // Said once, by the app at its end, as an error exit.
  if (!SaveScreenshot(path)) screenshotFailed_ = true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  if (!frame_) {
    wantFrame_ = true;
    RenderFrame();
    wantFrame_ = false;
  }
  if (!frame_) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  SDL_SetRenderTarget(renderer_, previous);
  // The frame is opaque; a read-back alpha of 0 from some drivers must not make it clear.
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int i = 0; i < s->h * (s->pitch / 4); ++i) px[i] |= 0xFF000000u;
  // Encoded in memory and written with a checked stream: a full disk (or /dev/full)
  // is a failed screenshot, not a lost one. A PNG of raw pixels is at most a little
  // larger than the pixels.
  std::vector<unsigned char> png(static_cast<size_t>(s->h) * static_cast<size_t>(s->pitch) * 11 / 10 + 65536);
  SDL_RWops* mem = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  bool ok = rc == 0 && mem && IMG_SavePNG_RW(s, mem, 0) == 0;
  const Sint64 size = mem ? SDL_RWtell(mem) : -1;
  if (mem) SDL_RWclose(mem);
  SDL_FreeSurface(s);
  if (!ok || size <= 0) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(size));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace engine
