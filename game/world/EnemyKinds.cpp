/*
 * Turns the JSON list of enemy kinds into rows held in one process-wide vector, where a row's
 * index is its type number. The first lookup reads the tuning, unless a Load call has already
 * filled the rows, and a loaded flag keeps later lookups from reading it again. Each row passes
 * through ReadKind, then a name check that blanks bad rows instead of dropping them, so every
 * lookup has to skip rows with an empty name. The warning tags come from the world tuning instead
 * and are worked out once, apart from the rows.
 */
#include "game/world/EnemyKinds.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

namespace {

std::vector<EnemyKind>& Rows() {
  static std::vector<EnemyKind> rows;
  return rows;
}
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

// A named choice: `fallback` when absent, and with a warning when the name is not one of `names`.
template <typename E, size_t N>
E Choice(const DefReader& r, const char* key, const std::pair<const char*, E> (&names)[N], E fallback) {
  // An absent key leaves v empty, which is how it is told apart from an unknown name: the first
  // falls back silently, the second with a warning.
  std::string v;
  r.Read(key, v);
  if (v.empty()) return fallback;
  for (const auto& [n, e] : names)
    if (v == n) return e;
  engine::Log::Warning("Tuning: \"" + r.where() + "." + key + "\" is '" + v + "', not a known one; using the default");
  return fallback;
}

EnemyKind ReadKind(const nlohmann::json& row, size_t index) {
  using K = EnemyKind;
  EnemyKind k;
  // The type is taken from the row's place, never from the JSON, so reordering the list renumbers
  // the kinds.
  k.type = static_cast<EnemyType>(index);
  const DefReader r(row, "enemies.kinds[" + std::to_string(index) + "]");
  r.Read("name", k.name);
  // Defaults go in before each read, because a read leaves its target alone when the key is
  // absent: a row with only a name uses it for typeName and art too.
  k.typeName = k.name;
  r.Read("type", k.typeName);
  k.art = k.name;
  r.Read("art", k.art);
  r.Read("moveClip", k.moveClip);
  r.Read("speed", k.speed, 0.0, 1000.0);
  r.Read("stopAttackDist", k.stopAttackDist, 0.0, 1000.0);
  r.Read("offscreenOffset", k.offscreenOffset, 0.0, 1000.0);
  r.Read("colliderWidth", k.colliderWidth, 0.1, 1000.0);
  r.Read("colliderHeight", k.colliderHeight, 0.1, 1000.0);
  r.Read("isAttackable", k.isAttackable);
  const DefReader s = r.Section("sounds");
  s.Read("step", k.sounds.step);
  s.Read("spin", k.sounds.spin);
  s.Read("attack1", k.sounds.attack1);
  s.Read("attack2", k.sounds.attack2);
  s.Read("takeoff", k.sounds.takeoff);
  s.Read("inAir", k.sounds.inAir);
  s.Read("land", k.sounds.land);
  s.Read("chargeStart", k.sounds.chargeStart);
  s.Read("charging", k.sounds.charging);
  s.Read("chargeEnd", k.sounds.chargeEnd);
  s.Read("death", k.sounds.death);
  static constexpr std::pair<const char*, K::Attack> kAttacks[] = {{"none", K::Attack::None},
                                                                   {"strike", K::Attack::Strike},
                                                                   {"jump", K::Attack::Jump},
                                                                   {"charge", K::Attack::Charge},
                                                                   {"double", K::Attack::Double}};
  k.attack = Choice(r, "attack", kAttacks, k.attack);
  r.Read("warning", k.warning);
  r.Read("warningThreshold", k.warningThreshold, 0.0, 1000.0);
  r.Read("distThreshold", k.distThreshold, 0.0, 1000.0);
  // Signed, with negative meaning leftwards, so the range stops at 0; speed above is a positive
  // magnitude instead.
  r.Read("chargeSpeed", k.chargeSpeed, -10000.0, 0.0);
  r.Read("warningEnabled", k.warningEnabled);
  r.Read("attackSeconds", k.attackSeconds, 0.0, 60.0);
  r.Read("windupSeconds", k.windupSeconds, 0.0, 10.0);
  r.Read("leapSeconds", k.leapSeconds, 0.0, 10.0);
  r.Read("leapSpeed", k.leapSpeed, -10000.0, 10000.0);
  r.Read("leapHeight", k.leapHeight, 0.0, 1000.0);
  r.Read("rushHeight", k.rushHeight, 0.0, 1000.0);
  r.Read("answer", k.answer);
  r.Read("hint", k.hint);
  static constexpr std::pair<const char*, K::RingCurve> kCurves[] = {
      {"linear", K::RingCurve::Linear}, {"cosine", K::RingCurve::Cosine}, {"random", K::RingCurve::Random}};
  k.ringCurve = Choice(r, "ringCurve", kCurves, k.ringCurve);
  r.Read("killStatistic", k.killStatistic);
  r.Read("passStatistic", k.passStatistic);
  static constexpr std::pair<const char*, K::OnPass> kPasses[] = {
      {"nothing", K::OnPass::Nothing}, {"dodge", K::OnPass::Dodge}, {"save", K::OnPass::Save}};
  k.onPass = Choice(r, "onPass", kPasses, k.onPass);
  r.Read("passSeconds", k.passSeconds, 0, 3600);
  r.Read("plate", k.plate);
  r.Read("bannedBy", k.bannedBy);
  r.Read("innocent", k.innocent);
  r.Read("spawnRule", k.spawnRule);
  return k;
}

void EnsureLoaded() {
  if (!Loaded()) EnemyKinds::Load(Tuning("enemies"));
}

}  // namespace

void EnemyKinds::Load(const nlohmann::json& tuning) {
  // Must be set before the loop: Named below would otherwise find nothing loaded, go through All
  // and enter Load again without end. It also stays set when the list is missing, leaving an empty
  // table that lookups do not try to read again.
  Loaded() = true;
  std::vector<EnemyKind>& rows = Rows();
  // Rows are replaced in place, so pointers handed out earlier by Of, Named or Warned do not
  // survive a load.
  rows.clear();
  const nlohmann::json* kinds = tuning.is_object() && tuning.contains("kinds") ? &tuning["kinds"] : nullptr;
  if (!kinds || !kinds->is_array()) {
    engine::Log::Error("Tuning 'enemies' has no list of kinds");
    return;
  }
  for (size_t i = 0; i < kinds->size(); ++i) {
    EnemyKind k = ReadKind((*kinds)[i], i);
    // The first of two equal names wins. With names A, A, B the second row is blanked and B still
    // has type 2.
    if (k.name.empty() || Named(k.name)) {
      engine::Log::Warning("Tuning: enemies.kinds[" + std::to_string(i) + "] has no name of its own; left out");
      k.name.clear();
    }
    rows.push_back(std::move(k));  // kept in its place so the later rows keep their numbers
  }
}

void EnemyKinds::Reload() {
  Loaded() = false;
  EnsureLoaded();
}

const std::vector<EnemyKind>& EnemyKinds::All() {
  EnsureLoaded();
  return Rows();
}

const EnemyKind* EnemyKinds::Of(EnemyType type) {
  const auto& rows = All();
  const auto i = static_cast<int64_t>(type);
  // The signed 64-bit compare turns away negative types as well as those past the end; a blanked
  // row counts as no kind.
  if (i < 0 || i >= static_cast<int64_t>(rows.size()) || rows[static_cast<size_t>(i)].name.empty()) return nullptr;
  return &rows[static_cast<size_t>(i)];
}

const EnemyKind* EnemyKinds::Named(std::string_view name) {
  // Reads the rows directly once the flag is set, since Load calls this while it is still filling
  // them.
  for (const EnemyKind& k : Loaded() ? Rows() : All())
    if (!k.name.empty() && k.name == name) return &k;
  return nullptr;
}

const std::vector<std::string>& EnemyKinds::WarningTags() {
  // Built on the first call and kept for the rest of the run; Load and Reload do not refresh it.
  static const std::vector<std::string> tags = [] {
    std::vector<std::string> out;
    const nlohmann::json& world = Tuning("world");
    const nlohmann::json* rows = world.is_object() && world.contains("warnings") ? &world["warnings"] : nullptr;
    if (!rows || !rows->is_object()) return out;
    for (const auto& [name, row] : rows->items()) {
      // A warning without a tag of its own is tagged with its key.
      std::string tag = name;
      DefReader(row, "world.warnings." + name).Read("tag", tag);
      if (std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
    }
    return out;
  }();
  return tags;
}

const EnemyKind* EnemyKinds::Warned(std::string_view warning) {
  // Kinds without a warning are passed over, so an empty argument finds nothing.
  for (const EnemyKind& k : All())
    if (!k.name.empty() && !k.warning.empty() && k.warning == warning) return &k;
  return nullptr;
}

}  // namespace zanshin
