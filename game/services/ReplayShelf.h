#pragma once
// Where the replays of finished runs are kept: <data folder>/replays, one file a run,
// written whole (a temporary file renamed into place) on a worker thread so a results
// screen never waits for the disk, and the oldest let go past kKeep files. The online
// leaderboards send what is on the shelf.
//
//   ReplayShelf::Keep(replay)     a run's replay, handed to the worker
//   ReplayShelf::Folder()         the shelf's folder
//   ReplayShelf::Wait()           the writes handed over so far are done (tests, quitting)
#include <filesystem>
#include <string>

#include "engine/app/Replay.h"

namespace zanshin {

class ReplayShelf {
 public:
  static constexpr int kKeep = 50;
  // The file's name: "run-<UTC yyyymmddThhmmss>-<end frame>.json". Returns the path it will have.
  static std::filesystem::path Keep(engine::Replay replay);
  static std::filesystem::path Folder();
  static void Wait();
};

}  // namespace zanshin
