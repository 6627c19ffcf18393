#pragma once
// Replays: what it takes to play a session again exactly, frame for frame.
//
// A session is deterministic given the build, the seed, the first scene and the
// options that change play, the stores as they were when it began, every frame's
// step and every input event by the frame it reached the game. The recorder keeps
// all of that from the first frame; Cut() hands out a replay of the session so far
// (a run's replay ends at the frame its results were known, with the results as its
// claim). `zanshin --replay FILE` plays one back from a fresh data folder.
//
//   Recorder()                         the process's one recorder
//   Recorder().Begin(header)           the session's start (build, seed, scene, options)
//   Recorder().SetStores(stores)       the stored rows the session began with
//   Recorder().Record(event)           an event, stamped with the frame it reaches
//   Recorder().FrameStep(dt)           the step of the frame about to run
//   Recorder().RunEnded(frame, claim)  a run's results are known: its replay while
//                                      recording; kept as the result while playing back
//   ToJson(replay) / ParseReplay(text, replay, error)
//                                      the file form; a replay is outside input: every
//                                      field is checked, sizes are capped, anything else
//                                      refuses the whole file with one short line
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct ReplayEvent {
  enum class Type { Key, Touch, Wheel, Click, App } type = Type::Key;
  long long frame = 0;
  int32_t key = 0;    // Key: the key code, its place (scancode) and whether a modifier
  bool down = false;  // made it a shortcut
  int32_t scancode = 0;
  bool shortcut = false;
  int touchId = 0;  // Touch: finger, phase (0 began .. 4 canceled), position in pixels
  int phase = 0;
  float x = 0, y = 0;  // Touch: position; Wheel: steps
  std::string name;    // Click: the object's name; App: the notice
};

// One stored value: the store ("save" or "prefs"), its key, its type name as the
// store writes it, and the value (an integer, a number or a text).
struct ReplayStoreRow {
  std::string store, key, type;
  nlohmann::json value;
};

struct Replay {
  static constexpr int kVersion = 1;
  // Caps that hold any honest session of a few hours.
  static constexpr long long kMaxFrames = 60LL * 60 * 60 * 4;  // four hours at 60 frames a second
  static constexpr size_t kMaxEvents = 400000;
  static constexpr size_t kMaxStoreRows = 512;
  static constexpr size_t kMaxBytes = 12u << 20;  // four hours in a window with a busy player: about 8 MB

  std::string build;
  uint64_t seed = 1;
  std::string scene;
  std::string controls = "keyboard";
  std::string safeArea;
  std::string ads = "on";
  std::string services = "local";
  std::string profile = "default";
  // Headless sessions step by a fixed dt and keep no list; a windowed one keeps each
  // frame's step in microseconds.
  float fixedDt = 1.0f / 60.0f;
  std::vector<uint32_t> stepsMicros;
  std::vector<ReplayStoreRow> stores;
  std::vector<ReplayEvent> events;
  long long endFrame = 0;
  // What the session claims at its end (a run's five board values and more), as the
  // game wrote it; compared with what the playback computes.
  nlohmann::json claim = nlohmann::json::object();
};

std::string ToJson(const Replay& replay);
bool ParseReplay(const std::string& text, Replay& out, std::string& error);
// Reads and parses a replay file (at most Replay::kMaxBytes).
bool LoadReplay(const std::string& path, Replay& out, std::string& error);

// The step a windowed frame takes, rounded to whole microseconds so a replay can
// hold it exactly.
float QuantizeStep(float dt);

class ReplayRecorder {
 public:
  // The session's identity and options; the event lists start empty.
  void Begin(const Replay& header);
  bool active() const { return active_; }
  void SetStores(std::vector<ReplayStoreRow> rows);
  void Record(ReplayEvent event);
  // Called before every frame with that frame's number and step.
  void FrameStep(long long frame, float dt, bool fixed);
  // The session up to and including `frame`.
  Replay Cut(long long frame, nlohmann::json claim) const;
  void Stop() { active_ = false; }

  // A run's results are known at `frame`. Recording: its replay (endFrame 0 when the
  // session outgrew what a replay holds). Either way the claim is kept: a playback
  // compares it with the replay's own.
  Replay RunEnded(long long frame, const nlohmann::json& claim);
  bool hasResult() const { return resultFrame_ > 0; }
  long long resultFrame() const { return resultFrame_; }
  const nlohmann::json& result() const { return result_; }

 private:
  long long resultFrame_ = 0;
  nlohmann::json result_ = nlohmann::json::object();
  bool active_ = false;
  bool overflowed_ = false;
  long long nextFrame_ = 1;
  Replay session_;
};

ReplayRecorder& Recorder();

// This build's identity: the sources it was made from and a digest of the data that
// decides play (tuning, animation, the sprite manifest), read from `assetRoot` the
// first time it is asked. Two builds with equal identities play a replay alike.
std::string BuildIdentity(const std::string& assetRoot);

}  // namespace engine
