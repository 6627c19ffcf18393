/*
 * Answers integer and float preferences from an in-memory copy of the file and hands changes to a
 * worker. Getters go through Find, which fills rows_ at first use; Typed then checks the row's
 * type before a storage_detail helper converts the value. Setters and deletes all meet in Post,
 * which changes rows_ at once and posts a job for the file. The jobs reach the unwritten rows in
 * Shared under its mutex.
 */
#include "engine/storage/PrefStorage.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <sqlite3.h>

#include <string>

namespace engine {

namespace {

using storage_detail::KvLookup;
using storage_detail::KvRow;

// These words are stored in each row's type column and compared by Typed, so changing one would
// stop rows already on disk from matching.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";

constexpr storage_detail::KvSchema::Type kPrefTypes[] = {{kInt, SQLITE_INTEGER}, {kFloat, SQLITE_FLOAT}};
constexpr storage_detail::KvSchema kSchema{"Preference storage", "prefs", kPrefTypes};

void WarnDefault(std::string_view key, std::string_view what, std::string_view fallback) {
  std::string line = "Preference storage: key \"";
  line += key;
  line += "\" ";
  line += what;
  line += "; using the default ";
  line += fallback;
  Log::Warning(line);
}

void WarnOutside(std::string_view key, const std::string& value, const std::string& lo, const std::string& hi,
                 const std::string& used) {
  Log::Warning("Preference storage: key \"" + std::string(key) + "\" holds " + value + ", outside " + lo + " to " + hi +
               "; using " + used);
}

// The stored row if it carries the asked type; warns about one that does not.
bool Typed(const KvLookup& found, std::string_view key, const char* type, std::string_view fallback) {
  // Absence is silent, while a failed read warns; both give the caller its default.
  switch (found.status) {
    case KvLookup::Status::NoFile:
    case KvLookup::Status::Missing: return false;
    case KvLookup::Status::Failed: WarnDefault(key, "could not be read", fallback); return false;
    case KvLookup::Status::Found: break;
  }
  // There is no conversion between the types: after SetInt("x", 1), GetFloat("x", 0.5f) warns and
  // returns 0.5.
  if (found.type != type) {
    WarnDefault(key, "holds " + found.type + ", not " + type, fallback);
    return false;
  }
  return true;
}

}  // namespace

PrefStorage::Shared::Shared(std::filesystem::path path) : file(std::move(path), kSchema) {}

PrefStorage::PrefStorage(std::filesystem::path file) : shared_(std::make_shared<Shared>(std::move(file))) {}

// Jobs already posted hold their own reference to Shared, so the file object and its pending rows
// outlive this one for as long as a job needs them.
PrefStorage::~PrefStorage() {
  // What is still waiting is written with the last job or lost with the process.
}

// The pointer looks into rows_, so it must not be held across a DeleteKey, DeleteAll or Reread.
const KvLookup* PrefStorage::Find(std::string_view key) {
  if (!rows_) {
    rows_ = shared_->file.ReadAll();
    // An unavailable snapshot is kept like a good one, so the file is not tried again until
    // Reread. The flag survives Reread, which keeps the warning to one per object.
    if (rows_->status == storage_detail::KvSnapshot::Status::Unavailable && !unreadSaid_) {
      unreadSaid_ = true;
      Log::Warning("Preference storage: " + File().filename().string() +
                   " could not be read; every preference reads as its default");
    }
  }
  auto it = rows_->rows.find(key);
  return it == rows_->rows.end() ? nullptr : &it->second;
}

std::int32_t PrefStorage::GetInt(std::string_view key, std::int32_t defaultValue) {
  const KvLookup* found = Find(key);
  if (!found) return defaultValue;
  // Only warnings use this text, so it is built after the silent return for an absent key.
  std::string fallback = std::to_string(defaultValue);
  if (!Typed(*found, key, kInt, fallback)) return defaultValue;
  std::int32_t value = 0;
  if (!storage_detail::AsInt32(*found, value)) {
    WarnDefault(key, "holds a value that is not a valid int", fallback);
    return defaultValue;
  }
  return value;
}

float PrefStorage::GetFloat(std::string_view key, float defaultValue) {
  const KvLookup* found = Find(key);
  if (!found) return defaultValue;
  std::string fallback = std::to_string(defaultValue);
  if (!Typed(*found, key, kFloat, fallback)) return defaultValue;
  float value = 0.0f;
  if (!storage_detail::AsFloat(*found, value)) {
    WarnDefault(key, "holds a value that is not a valid float", fallback);
    return defaultValue;
  }
  return value;
}

std::int32_t PrefStorage::GetIntIn(std::string_view key, std::int32_t lo, std::int32_t hi, std::int32_t defaultValue,
                                   std::int32_t outside) {
  // The default passes through the range test too, so it should lie within lo to hi. With 0 to 10
  // and outside = 5, a stored 12 warns and reads as 5.
  const std::int32_t v = GetInt(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  WarnOutside(key, std::to_string(v), std::to_string(lo), std::to_string(hi), std::to_string(outside));
  return outside;
}

float PrefStorage::GetFloatIn(std::string_view key, float lo, float hi, float defaultValue) {
  const float v = GetFloat(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  // With a range of 0 to 1, a stored 1.5 reads as 1 and a stored -0.2 as 0. The file keeps its
  // value; only the answer is held.
  const float held = v < lo ? lo : hi;
  WarnOutside(key, std::to_string(v), std::to_string(lo), std::to_string(hi), std::to_string(held));
  return held;
}

// Callers set just one of the three arguments. The lookup below is made for its side effect: it
// loads rows_, which the following lines dereference.
bool PrefStorage::Post(std::optional<KvRow> row, std::optional<std::string> erase, bool eraseAll) {
  // The copy changes now; the file follows on the worker.
  Find("");
  if (row) {
    KvLookup& cached = rows_->rows[row->key];
    // The entry may have just been created, and Typed accepts only rows marked Found.
    cached.status = KvLookup::Status::Found;
    cached.type = row->type;
    if (auto* i = std::get_if<std::int64_t>(&row->value)) cached.storageClass = SQLITE_INTEGER, cached.integer = *i;
    if (auto* d = std::get_if<double>(&row->value)) cached.storageClass = SQLITE_FLOAT, cached.real = *d;
  }
  if (erase) rows_->rows.erase(*erase);
  if (eraseAll) rows_->rows.clear();
  // The arguments are moved into the job only after the copy above has used them. Capturing
  // shared_ by value keeps Shared alive until the job has run.
  return Storage::Worker().Post([shared = shared_, row = std::move(row), erase = std::move(erase), eraseAll] {
    std::lock_guard lock(shared->mutex);
    if (eraseAll) {
      // Rows still waiting go too, or the next successful write would bring deleted keys back. The
      // single-key branch does the same for its key.
      shared->pending.clear();
      return shared->file.DeleteAll();
    }
    if (erase) {
      shared->pending.erase(*erase);
      return shared->file.Delete(*erase);
    }
    // A newer value replaces a waiting one for the same key. If writing a=1 fails and b=2 follows,
    // that job writes both; if a=3 follows instead, only a=3 is written.
    shared->pending.insert_or_assign(row->key, *row);
    std::vector<KvRow> rows;
    for (const auto& [key, r] : shared->pending) rows.push_back(r);
    if (!shared->file.Write(rows)) return false;  // kept for the next write
    shared->pending.clear();
    return true;
  });
}

bool PrefStorage::SetInt(std::string_view key, std::int32_t value) {
  return Post(KvRow{std::string(key), kInt, std::int64_t{value}}, std::nullopt, false);
}

bool PrefStorage::SetFloat(std::string_view key, float value) {
  // The float is made storable before Post, so the copy and the file receive the same value.
  return Post(KvRow{std::string(key), kFloat, storage_detail::StorableFloat(kSchema, key, value)}, std::nullopt, false);
}

// Answers from the copy, so a key just set counts before the worker has written it, whichever type
// it has.
bool PrefStorage::HasKey(std::string_view key) { return Find(key) != nullptr; }
bool PrefStorage::DeleteKey(std::string_view key) { return Post(std::nullopt, std::string(key), false); }
bool PrefStorage::DeleteAll() { return Post(std::nullopt, std::nullopt, true); }

}  // namespace engine
