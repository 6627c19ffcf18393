#include "engine/storage/PrefStorage.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <string>

namespace engine {

namespace {

using storage_detail::KvLookup;
using storage_detail::KvRow;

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
  switch (found.status) {
    case KvLookup::Status::NoFile:
    case KvLookup::Status::Missing: return false;
    case KvLookup::Status::Failed: WarnDefault(key, "could not be read", fallback); return false;
    case KvLookup::Status::Found: break;
  }
  if (found.type != type) {
    WarnDefault(key, "holds " + found.type + ", not " + type, fallback);
    return false;
  }
  return true;
}

}  // namespace

PrefStorage::PrefStorage(std::filesystem::path file) : file_(std::move(file), kSchema) {}

std::int32_t PrefStorage::GetInt(std::string_view key, std::int32_t defaultValue) {
  KvLookup found = file_.Get(key);
  std::string fallback = std::to_string(defaultValue);
  if (!Typed(found, key, kInt, fallback)) return defaultValue;
  std::int32_t value = 0;
  if (!storage_detail::AsInt32(found, value)) {
    WarnDefault(key, "holds a value that is not a valid int", fallback);
    return defaultValue;
  }
  return value;
}

float PrefStorage::GetFloat(std::string_view key, float defaultValue) {
  KvLookup found = file_.Get(key);
  std::string fallback = std::to_string(defaultValue);
  if (!Typed(found, key, kFloat, fallback)) return defaultValue;
  float value = 0.0f;
  if (!storage_detail::AsFloat(found, value)) {
    WarnDefault(key, "holds a value that is not a valid float", fallback);
    return defaultValue;
  }
  return value;
}

std::int32_t PrefStorage::GetIntIn(std::string_view key, std::int32_t lo, std::int32_t hi, std::int32_t defaultValue,
                                   std::int32_t outside) {
  const std::int32_t v = GetInt(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  WarnOutside(key, std::to_string(v), std::to_string(lo), std::to_string(hi), std::to_string(outside));
  return outside;
}

float PrefStorage::GetFloatIn(std::string_view key, float lo, float hi, float defaultValue) {
  const float v = GetFloat(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  const float held = v < lo ? lo : hi;
  WarnOutside(key, std::to_string(v), std::to_string(lo), std::to_string(hi), std::to_string(held));
  return held;
}

bool PrefStorage::SetInt(std::string_view key, std::int32_t value) {
  KvRow row{std::string(key), kInt, std::int64_t{value}};
  return file_.Write({&row, 1});
}

bool PrefStorage::SetFloat(std::string_view key, float value) {
  KvRow row{std::string(key), kFloat, storage_detail::StorableFloat(kSchema, key, value)};
  return file_.Write({&row, 1});
}

bool PrefStorage::HasKey(std::string_view key) { return file_.Get(key).status == KvLookup::Status::Found; }
bool PrefStorage::DeleteKey(std::string_view key) { return file_.Delete(key); }
bool PrefStorage::DeleteAll() { return file_.DeleteAll(); }

}  // namespace engine
