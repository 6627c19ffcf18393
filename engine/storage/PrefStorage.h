#pragma once
// The preference storage: integers and floats under string keys in prefs.db.
// The file is read once, at the first read; reads answer from that copy, and each
// write updates it and goes to the stores' worker (its own durable transaction, in
// order), so a prefs.db held by another process never stalls a frame. A write that
// fails is kept and tried again with the next one.
//
// Table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT,
// WITHOUT ROWID, with type "int" or "float".
//
// - An absent key reads as the caller's default, silently (a fresh install has
//   no preferences). A key stored with the other type, or a value that does not
//   fit (a changed file), reads as the default with a warning naming the key.
// - NaN is not stored: SetFloat(NaN) stores 0 with a warning.
// - Reading never creates prefs.db; a damaged file is set aside as
//   "prefs.db.damaged-<UTC time>" and the store starts empty.
// - A file that cannot be read at all reads as defaults, said in one line.
// - Nothing throws; writes return false when they fail (true once handed to a
//   worker thread). Main thread only.
#include "engine/storage/KvFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PrefStorage {
 public:
  explicit PrefStorage(std::filesystem::path file);
  ~PrefStorage();

  const std::filesystem::path& File() const { return shared_->file.File(); }

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // As GetInt, and a stored value outside [lo, hi] reads as `outside` with a
  // warning naming the key (a preference is outside input).
  std::int32_t GetIntIn(std::string_view key, std::int32_t lo, std::int32_t hi, std::int32_t defaultValue,
                        std::int32_t outside);
  // As GetFloat, and a stored value outside [lo, hi] is held to the range with a
  // warning naming the key.
  float GetFloatIn(std::string_view key, float lo, float hi, float defaultValue);
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key);
  // Every stored row as it is, in one transaction (a session's replay keeps them).
  storage_detail::KvSnapshot ReadRows() { return shared_->file.ReadAll(); }
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Forgets the copy read at first use: the next read reads the file again.
  void Reread() { rows_.reset(); }

 private:
  const storage_detail::KvLookup* Find(std::string_view key);
  bool Post(std::optional<storage_detail::KvRow> row, std::optional<std::string> erase, bool eraseAll);
  // The file and the writes that have not reached it, shared with the worker's jobs.
  struct Shared {
    explicit Shared(std::filesystem::path path);
    storage_detail::KvFile file;
    std::mutex mutex;
    std::map<std::string, storage_detail::KvRow, std::less<>> pending;
  };
  std::shared_ptr<Shared> shared_;
  std::optional<storage_detail::KvSnapshot> rows_;
  bool unreadSaid_ = false;
};

}  // namespace engine
