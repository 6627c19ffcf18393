/*
 * Reads and writes typed values straight through file_, with no cached copy between calls. A
 * single getter fetches one row, while a Record answers from one snapshot; both pass their rows
 * through Checked and the same As functions, so they warn and fall back to zero alike. Setters
 * build rows in a Batch, and Commit writes them together. Update joins the two sides: it gives the
 * caller a Record of the current rows and returns the Batch's rows to be written.
 */
#include "engine/storage/SaveStorage.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

namespace engine {

namespace {

using storage_detail::KvLookup;
using storage_detail::KvRow;

// These words are stored with each row and compared on reading, so renaming one would stop
// existing rows from matching.
constexpr const char* kInt32 = "int32";
constexpr const char* kInt64 = "int64";
constexpr const char* kBool = "bool";
constexpr const char* kSaveFloat = "float";
constexpr const char* kString = "string";

// Three types share SQLite's integer class, so only the type word tells them apart: a key written
// by SetInt and read by GetLong warns and gives 0.
constexpr storage_detail::KvSchema::Type kSaveTypes[] = {{kInt32, SQLITE_INTEGER},
                                                         {kInt64, SQLITE_INTEGER},
                                                         {kBool, SQLITE_INTEGER},
                                                         {kSaveFloat, SQLITE_FLOAT},
                                                         {kString, SQLITE_TEXT}};
constexpr storage_detail::KvSchema kSaveSchema{"Save storage", "kv", kSaveTypes};

void Warn(std::string_view key, std::string_view what, std::string_view zero) {
  std::string line = "Save storage: key \"";
  line += key;
  line += "\" ";
  line += what;
  line += "; read as ";
  line += zero;
  Log::Warning(line);
}

void WarnBadValue(std::string_view key, const char* type, std::string_view zero) {
  Warn(key, std::string("holds a value that is not a valid ") + type, zero);
}

KvRow IntRow(std::string_view key, const char* type, std::int64_t value) {
  // The int32 and bool callers widen to 64 bits here; the type word keeps the narrower meaning.
  return KvRow{std::string(key), type, value};
}
KvRow FloatRow(std::string_view key, float value) {
  return KvRow{std::string(key), kSaveFloat, storage_detail::StorableFloat(kSaveSchema, key, value)};
}
KvRow StringRow(std::string_view key, std::string_view value) {
  return KvRow{std::string(key), kString, std::string(value)};
}

// One stored row as the asked type; a missing, mistyped or ill-fitting row
// reads as the type's zero value with a warning naming the key.
KvLookup Checked(KvLookup found, std::string_view key, const char* type, std::string_view zero) {
  // Each outcome but a matching row warns here, so callers only need to test for Found and must
  // not warn again for the rest.
  switch (found.status) {
    case KvLookup::Status::NoFile: Warn(key, "is missing (no save file)", zero); break;
    case KvLookup::Status::Missing: Warn(key, "is missing", zero); break;
    case KvLookup::Status::Failed: Warn(key, "could not be read", zero); break;
    case KvLookup::Status::Found:
      if (found.type != type) {
        Warn(key, "holds " + found.type + ", not " + type, zero);
        // Marking the mistyped row Failed lets callers treat it like a row that could not be read.
        // found is a by-value copy, so the source row is unchanged.
        found.status = KvLookup::Status::Failed;
      }
      break;
  }
  return found;
}

std::int32_t AsInt(const KvLookup& row, std::string_view key) {
  KvLookup found = Checked(row, key, kInt32, "0");
  std::int32_t value = 0;
  // The conversion is tried only on a Found row, which avoids a second warning. On refusal value
  // is returned as AsInt32 left it, so that helper must not write to it when it fails.
  if (found.status == KvLookup::Status::Found && !storage_detail::AsInt32(found, value)) {
    WarnBadValue(key, kInt32, "0");
  }
  return value;
}

std::int64_t AsLong(const KvLookup& row, std::string_view key) {
  KvLookup found = Checked(row, key, kInt64, "0");
  if (found.status != KvLookup::Status::Found) return 0;
  // The type word and the value are separate columns, so a row can say int64 and hold something
  // else. No range test is needed, as SQLite integers are signed 64-bit.
  if (found.storageClass != SQLITE_INTEGER) {
    WarnBadValue(key, kInt64, "0");
    return 0;
  }
  return found.integer;
}

bool AsBool(const KvLookup& row, std::string_view key) {
  KvLookup found = Checked(row, key, kBool, "false");
  if (found.status != KvLookup::Status::Found) return false;
  // Only 0 and 1 count as a bool; a stored 2 warns and reads as false.
  if (found.storageClass != SQLITE_INTEGER || (found.integer != 0 && found.integer != 1)) {
    WarnBadValue(key, kBool, "false");
    return false;
  }
  return found.integer == 1;
}

float AsFloat(const KvLookup& row, std::string_view key) {
  KvLookup found = Checked(row, key, kSaveFloat, "0");
  float value = 0.0f;
  // The qualifier is needed to reach the conversion helper rather than this function.
  if (found.status == KvLookup::Status::Found && !storage_detail::AsFloat(found, value)) {
    WarnBadValue(key, kSaveFloat, "0");
  }
  return value;
}

// Taken by value and moved along, so a long text is not copied at each step.
std::string AsString(KvLookup row, std::string_view key) {
  KvLookup found = Checked(std::move(row), key, kString, "\"\"");
  if (found.status != KvLookup::Status::Found) return {};
  if (found.storageClass != SQLITE_TEXT) {
    WarnBadValue(key, kString, "\"\"");
    return {};
  }
  return std::move(found.text);
}

}  // namespace

SaveStorage::SaveStorage(std::filesystem::path file) : file_(std::move(file), kSaveSchema) {}

// A failed read also gives false, so false does not prove that the key is absent. A row of another
// type gives true.
bool SaveStorage::HasKey(std::string_view key) { return file_.Get(key).status == KvLookup::Status::Found; }

// Each call is a read of its own; values that must agree with each other should come from one
// ReadRecord.
std::int32_t SaveStorage::GetInt(std::string_view key) { return AsInt(file_.Get(key), key); }
std::int64_t SaveStorage::GetLong(std::string_view key) { return AsLong(file_.Get(key), key); }
bool SaveStorage::GetBool(std::string_view key) { return AsBool(file_.Get(key), key); }
float SaveStorage::GetFloat(std::string_view key) { return AsFloat(file_.Get(key), key); }
std::string SaveStorage::GetString(std::string_view key) { return AsString(file_.Get(key), key); }

SaveStorage::Record SaveStorage::ReadRecord() { return Record(file_.ReadAll()); }

KvLookup SaveStorage::Record::Row(std::string_view key) const {
  KvLookup row;
  // Without a file the default row goes back untouched, before the map is consulted.
  if (snapshot_.status == storage_detail::KvSnapshot::Status::NoFile) return row;
  auto it = snapshot_.rows.find(key);
  row.status = it == snapshot_.rows.end() ? KvLookup::Status::Missing : KvLookup::Status::Found;
  // A stored row replaces the whole lookup, including the status set just above.
  if (it != snapshot_.rows.end()) row = it->second;
  return row;
}

bool SaveStorage::Record::Unsaid(std::string_view key) const {
  // Present keys return false even in quiet mode, so a mistyped or unfit value still gets its own
  // warning from the As function.
  if (!quiet_ || snapshot_.rows.find(key) != snapshot_.rows.end()) return false;
  // The getters are const, hence the mutable list; the key is copied because the caller's view may
  // not last.
  missing_.emplace_back(key);
  return true;
}

std::string SaveStorage::Record::MissingLine(std::string_view record) const {
  if (missing_.empty()) return {};
  // If "gold" and then "level" were read and absent, record "PlayerData" gives: PlayerData: 2 of
  // its keys are missing (first "gold"); read as 0.
  std::string line = std::string(record) + ": " + std::to_string(missing_.size()) +
                     " of its keys are missing (first \"" + missing_.front() + "\"); read as 0";
  return line;
}

std::int32_t SaveStorage::Record::GetInt(std::string_view key) const { return Unsaid(key) ? 0 : AsInt(Row(key), key); }
std::int64_t SaveStorage::Record::GetLong(std::string_view key) const {
  return Unsaid(key) ? 0 : AsLong(Row(key), key);
}
bool SaveStorage::Record::GetBool(std::string_view key) const { return Unsaid(key) ? false : AsBool(Row(key), key); }
float SaveStorage::Record::GetFloat(std::string_view key) const { return Unsaid(key) ? 0.0f : AsFloat(Row(key), key); }
std::string SaveStorage::Record::GetString(std::string_view key) const {
  return Unsaid(key) ? std::string() : AsString(Row(key), key);
}

bool SaveStorage::Update(const std::function<void(const Record& stored, Batch& out)>& merge) {
  // The lambda captures by reference, so it must have run before file_.Update returns.
  return file_.Update([&](const storage_detail::KvSnapshot& current) {
    Record stored(current);
    stored.QuietMissing();
    Batch out(*this);
    // merge should only add rows to out, not call Commit, which would empty the batch before its
    // rows are returned below. For a best score, it can read a stored 40, compare it with a new 55
    // and set 55.
    merge(stored, out);
    return std::move(out.rows_);
  });
}

// The temporary batch lives until the end of the full expression, so Commit still has a valid
// object to work on. The setters below rely on the same.
bool SaveStorage::SetInt(std::string_view key, std::int32_t value) { return BeginBatch().SetInt(key, value).Commit(); }
bool SaveStorage::SetLong(std::string_view key, std::int64_t value) {
  return BeginBatch().SetLong(key, value).Commit();
}
bool SaveStorage::SetBool(std::string_view key, bool value) { return BeginBatch().SetBool(key, value).Commit(); }
bool SaveStorage::SetFloat(std::string_view key, float value) { return BeginBatch().SetFloat(key, value).Commit(); }
bool SaveStorage::SetString(std::string_view key, std::string_view value) {
  return BeginBatch().SetString(key, value).Commit();
}

SaveStorage::Batch& SaveStorage::Batch::SetInt(std::string_view key, std::int32_t value) {
  // Rows are appended in call order without looking for duplicates, so setting one key twice makes
  // Size() 2.
  rows_.push_back(IntRow(key, kInt32, value));
  return *this;
}
SaveStorage::Batch& SaveStorage::Batch::SetLong(std::string_view key, std::int64_t value) {
  rows_.push_back(IntRow(key, kInt64, value));
  return *this;
}
SaveStorage::Batch& SaveStorage::Batch::SetBool(std::string_view key, bool value) {
  // Stored as exactly 1 or 0, the two values AsBool accepts.
  rows_.push_back(IntRow(key, kBool, value ? 1 : 0));
  return *this;
}
SaveStorage::Batch& SaveStorage::Batch::SetFloat(std::string_view key, float value) {
  // The value is made storable here rather than at Commit, so any warning about it comes from this
  // call.
  rows_.push_back(FloatRow(key, value));
  return *this;
}
SaveStorage::Batch& SaveStorage::Batch::SetString(std::string_view key, std::string_view value) {
  rows_.push_back(StringRow(key, value));
  return *this;
}

bool SaveStorage::Batch::Commit() {
  bool ok = store_->file_.Write(rows_);
  // Emptied after a failure as well: calling Commit again would not retry the rows, so the caller
  // must set them anew.
  rows_.clear();
  return ok;
}

}  // namespace engine
