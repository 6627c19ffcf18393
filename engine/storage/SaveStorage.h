#pragma once
// The save storage: typed values under string keys in save.db.
//
// Table kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT
// ROWID, with type one of "int32", "int64", "bool", "float", "string".
//
// - A missing key, or a key stored with another type than asked, reads as the
//   type's zero value (0, false, 0.0f, "") with a warning naming the key. So does
//   a stored value that does not fit its type (a changed or damaged file).
// - Floats: infinities and -0.0f are kept exactly. NaN is not stored: writing it
//   stores 0.0f with a warning, so a read never yields NaN.
// - Reading never creates save.db; the first write does. A damaged file is set
//   aside as "save.db.damaged-<UTC time>" (with its -wal/-shm companions) when
//   the store opens or meets it; the store then behaves as if there were no save
//   (SaveFileExists() false) until the next write creates a fresh file. Damage
//   is what SQLite finds inside the file, or something that is no file (a pipe,
//   a device, a folder, a dangling link) in its place.
// - A whole file that is out of reach (locked by another process, unreadable,
//   on a read-only or full disk) is never moved or deleted: reads fail, writes
//   fail and leave it as it was, and the store says so once until it works.
// - Durability: WAL journal, synchronous=FULL; a record is one transaction, so a
//   crash or power cut leaves the previous record or the new one.
// - Nothing throws; writes return false (and leave the stored keys as they were)
//   when they fail. Main thread only.
#include "engine/storage/KvFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveStorage {
 public:
  explicit SaveStorage(std::filesystem::path file);

  const std::filesystem::path& File() const { return file_.File(); }
  // Whether save.db exists (a damaged one is set aside when the store opens).
  bool SaveFileExists() const { return file_.FileExists(); }
  // Absent, Present, or Unknown when its folder cannot be looked into.
  storage_detail::FilePresence Presence() const { return file_.Presence(); }

  // A whole record: every stored row, read in one transaction. Its getters warn
  // and read zero like the store's own; Whole() is false when the file is there
  // but could not be read (locked, unreadable, no room for its log), and then no
  // value of it is known — a caller must not save over what it did not read.
  class Record {
   public:
    bool Whole() const { return snapshot_.status != storage_detail::KvSnapshot::Status::Unavailable; }
    bool FromFile() const { return snapshot_.status == storage_detail::KvSnapshot::Status::Read; }
    // The file held rows that were not ours and has been set aside; these are the
    // rows that were sound (the next save writes them into a fresh file).
    bool Salvaged() const { return snapshot_.status == storage_detail::KvSnapshot::Status::Salvaged; }
    // From now on a missing key reads as zero without a line of its own; MissingLine
    // then says them all in one ("PlayerData: 29 of its keys are missing ..."), or is
    // empty when none was.
    void QuietMissing() { quiet_ = true; }
    std::string MissingLine(std::string_view record) const;
    bool HasKey(std::string_view key) const { return snapshot_.rows.find(key) != snapshot_.rows.end(); }
    std::int32_t GetInt(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;

   private:
    friend class SaveStorage;
    explicit Record(storage_detail::KvSnapshot snapshot) : snapshot_(std::move(snapshot)) {}
    storage_detail::KvLookup Row(std::string_view key) const;
    bool Unsaid(std::string_view key) const;
    storage_detail::KvSnapshot snapshot_;
    bool quiet_ = false;
    mutable std::vector<std::string> missing_;
  };
  Record ReadRecord();
  // Every stored row as it is, in one transaction (a session's replay keeps them).
  storage_detail::KvSnapshot ReadRows() { return file_.ReadAll(); }

  bool HasKey(std::string_view key);
  std::int32_t GetInt(std::string_view key);
  std::int64_t GetLong(std::string_view key);
  bool GetBool(std::string_view key);
  float GetFloat(std::string_view key);
  std::string GetString(std::string_view key);

  // Each is its own transaction.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetLong(std::string_view key, std::int64_t value);
  bool SetBool(std::string_view key, bool value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  // A record's keys, written together: Commit() stores all of them in one
  // transaction or none (the previous record stays whole). A later value for the
  // same key replaces an earlier one. Dropping a batch without Commit() writes
  // nothing. The store must outlive its batches.
  class Batch {
   public:
    Batch& SetInt(std::string_view key, std::int32_t value);
    Batch& SetLong(std::string_view key, std::int64_t value);
    Batch& SetBool(std::string_view key, bool value);
    Batch& SetFloat(std::string_view key, float value);
    Batch& SetString(std::string_view key, std::string_view value);
    std::size_t Size() const { return rows_.size(); }
    // Writes the batch and empties it; false if nothing was written.
    bool Commit();

   private:
    friend class SaveStorage;
    explicit Batch(SaveStorage& store) : store_(&store) {}
    SaveStorage* store_;
    std::vector<storage_detail::KvRow> rows_;
  };
  Batch BeginBatch() { return Batch(*this); }

  // Reads the stored record and writes what `merge` adds to `out`, in one write
  // transaction (no other writer lands in between). Missing keys of `stored` read as
  // zero quietly. False when nothing could be written.
  bool Update(const std::function<void(const Record& stored, Batch& out)>& merge);

 private:
  storage_detail::KvFile file_;
};

}  // namespace engine
