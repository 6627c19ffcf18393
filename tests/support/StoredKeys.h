#pragma once
// What save.db holds, read straight from the file: key -> value as text.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/storage/Storage.h"

namespace zanshin::testing {

// Closes the game's storage first so every committed write is in the file.
inline std::map<std::string, std::string> StoredKeys(const std::filesystem::path& dataDir) {
  engine::Storage::Close();
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  const auto file = dataDir / "save.db";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM kv", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace zanshin::testing
