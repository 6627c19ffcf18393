// The save storage over any bytes as save.db: reading never crashes, a record is
// read whole or reported unavailable, and a record that was saved reads back.
#include <string>

#include "FuzzTarget.h"
#include "StoreFuzz.h"
#include "engine/storage/SaveStorage.h"

namespace {
const char* const kKeys[] = {"wallet", "consumables_0", "specials_3", "charmEquipped", "highestScore", "deaths"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::TheScratch().Fresh("save.db", data, size);
  engine::SaveStorage store(file);
  const engine::SaveStorage::Record before = store.ReadRecord();
  for (const char* key : kKeys) {
    (void)before.GetLong(key);
    (void)before.GetInt(key);
    (void)before.GetBool(key);
    (void)before.GetFloat(key);
    (void)before.GetString(key);
    (void)store.GetLong(key);
  }
  auto batch = store.BeginBatch();
  std::int64_t v = static_cast<std::int64_t>(size);
  for (const char* key : kKeys) batch.SetLong(key, v++);
  batch.SetString("name", "ninja");
  if (batch.Commit()) {
    const engine::SaveStorage::Record after = store.ReadRecord();
    fuzz::Expect(after.Whole() && after.FromFile(), "a saved record reads back whole");
    v = static_cast<std::int64_t>(size);
    for (const char* key : kKeys) fuzz::Expect(after.GetLong(key) == v++, "a saved value reads back");
    fuzz::Expect(after.GetString("name") == "ninja", "a saved string reads back");
  }
  return 0;
}
