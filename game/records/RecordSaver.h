#pragma once
// The one way the player and statistics records reach save.db.
//
// A save stores, for each record whose in-memory state changed since this game last
// stored it (or read it), what changed added to what the file holds now, all in one
// transaction on the stores' worker (engine::Storage::Worker()): a second game on the
// same data folder, or anything else that wrote meanwhile, is never written over.
//   counters and coins      stored + (now - last stored), never below zero; the
//                           statistics never move backwards
//   bests                   the larger of stored and now
//   owned items             owned in either (what this game bought joins)
//   levels, held counts     stored + (now - last stored), held to their ranges
//   equipped items          this game's choice, when it made one
// After a progress reset the next save stores the records as they are.
//
//   SetPlayerSource(fn)   the inventory hands in how to copy itself into a player record
//   Loaded(record)        the record as read at start: changes count from here
//   MarkReset(which)      the next save stores that record as it is, instead of adding
//   SaveNow(grant)        posts the save of every changed record (and the run's grant
//                         note) as one transaction; true when posted or stored
//   TakeStored(record)    after a save that found more stored than this game had (a
//                         record unread at start, another game's progress): `record`
//                         becomes what is stored plus what changed since; true when
//                         it changed (main thread, once a frame)
//   Merged(...)           the merge itself, for tests
#include <cstdint>
#include <functional>

#include "game/records/PlayerData.h"
#include "game/records/StatsData.h"

namespace zanshin::RecordSaver {

// The note that a run's coins were paid, stored with them ("grantedRun",
// "grantedCoins", "grantedDoubled").
struct GrantNote {
  int64_t run = 0;
  int64_t coins = 0;
  bool doubled = false;
};

void SetPlayerSource(std::function<PlayerData()> source);
void Loaded(const PlayerData& player);
void Loaded(const StatsData& stats);
enum class Reset { Player, Stats };
void MarkReset(Reset which);
bool SaveNow(const GrantNote* grant = nullptr);
bool StoredWaiting();  // cheap: whether TakeStored has anything
bool TakeStored(PlayerData& player);
bool TakeStored(StatsData& stats);

PlayerData Merged(const PlayerData& stored, const PlayerData& base, const PlayerData& mine);
StatsData Merged(const StatsData& stored, const StatsData& base, const StatsData& mine);

}  // namespace zanshin::RecordSaver
