#pragma once
// Whether this build can start threads of its own. The browser build runs on the page's one
// thread: work that would go to a worker runs where it is asked for instead (each user keeps
// such a path for when no thread can be had). Asking std::async for a thread there is not
// only refused: the refused call waits for ever on the task it could not start.
namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
