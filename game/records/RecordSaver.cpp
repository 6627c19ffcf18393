#include "game/records/RecordSaver.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace zanshin::RecordSaver {

namespace {

// What this game last stored (or read), as this game had it: the point its next
// changes count from. Used by the worker's jobs under the mailbox's lock; the main
// thread changes it only when it takes up a found record (TakeStored).
struct Stored {
  PlayerData player;
  StatsData stats;
  bool replacePlayer = false, replaceStats = false;
  // Whether the file is known to hold the record (read or stored by this game): until
  // then a save writes it even unchanged, so the first save makes the whole record.
  bool playerKnown = false, statsKnown = false;
  uint64_t folder = 0;  // the data folder it belongs to (Storage::FolderGeneration)
};

// Kept past the end of main (never destroyed): a job still running at exit finds it.
Stored& Base() {
  static Stored& base = *new Stored;
  return base;
}

// A base of another folder (or from before the stores were closed) counts for nothing.
Stored& BaseFor(uint64_t folder) {
  Stored& b = Base();
  if (b.folder != folder) b = Stored{.folder = folder};
  return b;
}

// What a save stored when it was more than it sent, with what it sent: handed to the
// main thread (TakeStored).
struct Found {
  std::atomic<bool> waiting{false};
  std::mutex mutex;
  uint64_t folder = 0;                                      // the data folder it came from
  uint64_t seq = 0;                                         // the save that found it
  std::optional<std::pair<PlayerData, PlayerData>> player;  // (stored, sent)
  std::optional<std::pair<StatsData, StatsData>> stats;
};

Found& Mailbox() {
  static Found& found = *new Found;
  return found;
}

std::function<PlayerData()>& PlayerSource() {
  static std::function<PlayerData()> source;
  return source;
}

int64_t AddDelta(int64_t stored, int64_t base, int64_t mine, int64_t lo, int64_t hi) {
  // stored + (mine - base), held to [lo, hi]; a step past the 64-bit range stops at its end.
  int64_t delta = 0, v = 0;
  if (__builtin_sub_overflow(mine, base, &delta)) return mine > base ? hi : lo;
  if (__builtin_add_overflow(stored, delta, &v)) return delta > 0 ? hi : lo;
  return std::clamp(v, lo, hi);
}

bool SameStats(const StatsData& a, const StatsData& b) {
  for (const auto& f : StatsData::Counters())
    if (a.Value(f) != b.Value(f)) return false;
  return true;
}

bool Below(const StatsData& mine, const StatsData& base) {
  for (const auto& f : StatsData::Counters())
    if (mine.Value(f) < base.Value(f)) return true;
  return false;
}

bool SamePlayer(const PlayerData& a, const PlayerData& b) {
  return a.wallet == b.wallet && a.consumables == b.consumables && a.charms == b.charms && a.specials == b.specials &&
         a.legendaries == b.legendaries && a.consumablesEquipped == b.consumablesEquipped &&
         a.charmEquipped == b.charmEquipped && a.specialEquipped == b.specialEquipped &&
         a.legendaryEquipped == b.legendaryEquipped;
}

}  // namespace

PlayerData Merged(const PlayerData& stored, const PlayerData& base, const PlayerData& mine) {
  PlayerData out = stored;
  out.wallet = AddDelta(stored.wallet, base.wallet, mine.wallet, 0, INT64_MAX);
  auto counts = [](std::vector<int32_t>& out, const std::vector<int32_t>& base, const std::vector<int32_t>& mine,
                   int32_t hi) {
    // A place the base has not (an item the tuning added since) counts from none.
    for (size_t i = 0; i < out.size() && i < mine.size(); ++i)
      out[i] = static_cast<int32_t>(AddDelta(out[i], i < base.size() ? base[i] : 0, mine[i], 0, hi));
  };
  counts(out.consumables, base.consumables, mine.consumables, PlayerData::kMaxHeld);
  counts(out.charms, base.charms, mine.charms, PlayerData::kMaxCharmLevel);
  auto owned = [](std::vector<bool>& out, const std::vector<bool>& base, const std::vector<bool>& mine) {
    for (size_t i = 0; i < out.size() && i < mine.size(); ++i)
      if (mine[i] != (i < base.size() && base[i])) out[i] = mine[i];
  };
  owned(out.specials, base.specials, mine.specials);
  owned(out.legendaries, base.legendaries, mine.legendaries);
  owned(out.consumablesEquipped, base.consumablesEquipped, mine.consumablesEquipped);
  if (mine.charmEquipped != base.charmEquipped) out.charmEquipped = mine.charmEquipped;
  if (mine.specialEquipped != base.specialEquipped) out.specialEquipped = mine.specialEquipped;
  if (mine.legendaryEquipped != base.legendaryEquipped) out.legendaryEquipped = mine.legendaryEquipped;
  return out;
}

StatsData Merged(const StatsData& stored, const StatsData& base, const StatsData& mine) {
  StatsData out = stored;
  for (const auto& f : StatsData::Counters()) {
    if (f.kind != StatsData::Kind::Count)  // a best keeps the larger
      out.Value(f) = std::max(stored.Value(f), mine.Value(f));
    else  // a counter only ever adds
      out.Value(f) = AddDelta(stored.Value(f), 0, std::max<int64_t>(0, mine.Value(f) - base.Value(f)), 0, INT64_MAX);
  }
  return out;
}

bool StoredWaiting() { return Mailbox().waiting; }

// The saves posted so far (main thread): a found record is taken up only when no save
// posted after it is still to run, as those count their changes from before it.
std::atomic<uint64_t>& Posted() {
  static std::atomic<uint64_t> posted{0};
  return posted;
}

// Taking up happens only while no job runs (the lock is tried, never waited for, so
// the frame never waits on a save) and none waits: then the game's copy and what the
// saves count from move together.
template <class Record, class Pick>
bool Take(Record& mine, Pick pick) {
  std::unique_lock lock(Mailbox().mutex, std::try_to_lock);
  if (!lock) return false;
  auto& found = pick(Mailbox());
  if (!found || Mailbox().folder != engine::Storage::FolderGeneration() || Mailbox().seq != Posted()) return false;
  auto [stored, sent] = std::move(*found);
  found.reset();
  Mailbox().waiting = Mailbox().player || Mailbox().stats;
  // What changed here since the save was sent stays on top of what is stored.
  mine = Merged(stored, sent, mine);
  if constexpr (std::is_same_v<Record, PlayerData>)
    Base().player = stored;
  else
    Base().stats = stored;
  return true;
}

bool TakeStored(PlayerData& player) {
  return Take(
      player, [](Found & f) -> auto& { return f.player; });
}

bool TakeStored(StatsData& stats) {
  return Take(
      stats, [](Found & f) -> auto& { return f.stats; });
}

void SetPlayerSource(std::function<PlayerData()> source) { PlayerSource() = std::move(source); }

namespace {
// The record as read at start becomes what its changes count from, in the order of
// the saves posted around it.
template <class Record>
void LoadedInto(Record Stored::*slot, bool Stored::*known, const Record& record) {
  const uint64_t folder = engine::Storage::FolderGeneration();
  engine::Storage::Worker().Post([slot, known, record, folder] {
    std::lock_guard lock(Mailbox().mutex);
    Stored& b = BaseFor(folder);
    b.*slot = record;
    b.*known = true;
    return true;
  });
}
}  // namespace

void Loaded(const PlayerData& player) { LoadedInto(&Stored::player, &Stored::playerKnown, player); }
void Loaded(const StatsData& stats) { LoadedInto(&Stored::stats, &Stored::statsKnown, stats); }

void MarkReset(Reset which) {
  const uint64_t folder = engine::Storage::FolderGeneration();
  engine::Storage::Worker().Post([which, folder] {
    std::lock_guard lock(Mailbox().mutex);
    Stored& b = BaseFor(folder);
    (which == Reset::Player ? b.replacePlayer : b.replaceStats) = true;
    return true;
  });
}

bool SaveNow(const GrantNote* grant) {
  std::optional<PlayerData> player;
  if (PlayerSource()) player = PlayerSource()();
  const StatsData stats = *StatsData::Instance();
  const std::optional<GrantNote> note = grant ? std::optional<GrantNote>(*grant) : std::nullopt;
  const uint64_t folder = engine::Storage::FolderGeneration();
  const uint64_t seq = ++Posted();
  return engine::Storage::Worker().Post([player, stats, note, folder, seq] {
    std::lock_guard lock(Mailbox().mutex);
    Stored& b = BaseFor(folder);
    // A counter below what was stored can only be a reset of the statistics.
    b.replaceStats = b.replaceStats || Below(stats, b.stats);
    const bool playerChanged = player && (!b.playerKnown || b.replacePlayer || !SamePlayer(*player, b.player));
    const bool statsChanged = !b.statsKnown || b.replaceStats || !SameStats(stats, b.stats);
    if (!playerChanged && !statsChanged && !note) return true;
    PlayerData playerStored;
    StatsData statsStored;
    const bool ok = engine::Storage::Save().Update([&](const engine::SaveStorage::Record& stored, auto& out) {
      if (playerChanged) {
        // Read with the game's own lengths (the tuning may add items).
        PlayerData now;
        now.consumables.resize(player->consumables.size());
        now.consumablesEquipped.resize(player->consumablesEquipped.size());
        now.charms.resize(player->charms.size());
        now.specials.resize(player->specials.size());
        now.legendaries.resize(player->legendaries.size());
        now.LoadFrom(stored);
        playerStored = b.replacePlayer ? *player : Merged(now, b.player, *player);
        playerStored.AddTo(out);
      }
      if (statsChanged) {
        StatsData now;
        now.LoadFrom(stored);
        statsStored = b.replaceStats ? stats : Merged(now, b.stats, stats);
        statsStored.AddTo(out);
      }
      if (note) {
        out.SetLong("grantedRun", note->run);
        out.SetLong("grantedCoins", note->coins);
        out.SetBool("grantedDoubled", note->doubled);
      }
    });
    if (!ok) {
      // Nothing of it was stored: the next save carries these changes too.
      engine::Log::Warning("RecordSaver: the records could not be saved; the changes are kept for the next save");
      return false;
    }
    // Changes count from what this game sent; when more is stored (another game's
    // progress), the game takes it up (TakeStored) and counts from that.
    if (Mailbox().folder != folder) Mailbox().player.reset(), Mailbox().stats.reset();
    Mailbox().folder = folder;
    Mailbox().seq = seq;
    if (playerChanged) {
      b.player = *player;
      if (!SamePlayer(playerStored, *player)) Mailbox().player.emplace(playerStored, *player);
      Mailbox().waiting = Mailbox().player || Mailbox().stats;
    }
    if (statsChanged) {
      b.stats = stats;
      if (!SameStats(statsStored, stats)) Mailbox().stats.emplace(statsStored, stats);
      Mailbox().waiting = Mailbox().player || Mailbox().stats;
    }
    if (playerChanged) b.replacePlayer = false, b.playerKnown = true;
    if (statsChanged) b.replaceStats = false, b.statsKnown = true;
    return true;
  });
}

}  // namespace zanshin::RecordSaver
