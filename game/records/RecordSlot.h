#pragma once
// The one live copy of a record store (RunData, StatsData), made on first use.
#include <memory>

namespace zanshin {

template <class Record>
std::unique_ptr<Record>& RecordSlot() {
  static std::unique_ptr<Record> slot;
  return slot;
}

}  // namespace zanshin
