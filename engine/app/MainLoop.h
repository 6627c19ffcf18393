#pragma once
// How the frames are driven, the one place the platforms differ in it.
//
//   RunFrames(step, finish, fixedSteps)   calls step() until it answers false, then finish()
//   OnPageShown(handler)                  a browser's page hidden (false) or shown again (true),
//                                         told at once, between frames (the page's frames stop
//                                         while it is hidden); never called on a desktop
//
// On a desktop this is a plain loop and RunFrames returns after finish(). In a browser the
// page owns the loop: step() runs from the page's frame callback (one step per display
// frame; fixed steps, as in a scripted run, as many as fit in a share of a display frame
// so the page stays responsive) and RunFrames never returns: the caller's locals stay as
// they are for the callbacks, and finish() is the end of the run.
#include <functional>

namespace engine {

// noexcept, like RunApp: in a browser nothing between the page and this call may catch
// and rethrow on its way out, or the caller's stack would be given back.
void RunFrames(std::function<bool()> step, std::function<void()> finish, bool fixedSteps) noexcept;
void OnPageShown(std::function<void(bool shown)> handler);

// A browser's page reads the trace while the run goes on (its tests do), so each line is
// handed to the file as it is written; a desktop leaves it to the stream's buffer.
// The page also paces the frames (its display callback): the loop never waits for them.
#ifdef __EMSCRIPTEN__
inline constexpr bool kTraceLinesAtOnce = true;
inline constexpr bool kFramesPacedByPage = true;
#else
inline constexpr bool kTraceLinesAtOnce = false;
inline constexpr bool kFramesPacedByPage = false;
#endif

}  // namespace engine
