// The score store over any bytes as leaderboards.db: reading never crashes, and a
// report stored afterwards reads back as the player's best with a sane rank.
#include <climits>
#include <string>

#include "FuzzTarget.h"
#include "StoreFuzz.h"
#include "engine/storage/ScoreStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::TheScratch().Fresh("leaderboards.db", data, size);
  engine::ScoreStore store(file);
  const auto before = store.StandingOf("Highest Score", "default");
  fuzz::Expect(!before || before->rank >= 1, "a standing has a rank of 1 or more");
  for (const auto& best : store.Top("Perfect Kills", 5, std::time_t{0})) (void)best;
  // Nothing a file holds is above it, so the report is the best and ranks first.
  const std::int64_t value = INT64_MAX;
  if (store.Add("Highest Score", "default", value)) {
    const auto after = store.StandingOf("Highest Score", "default");
    fuzz::Expect(after && after->value == value, "a stored report reads back as the best");
    fuzz::Expect(after && after->rank == 1, "the best value ranks first");
  }
  return 0;
}
