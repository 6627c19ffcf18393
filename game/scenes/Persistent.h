#pragma once
// The long-lived managers every screen brings (the first of each kind wins): the
// sound manager, the transition canvas with its wipes and blocker, the render
// resolution, the statistics, the inventory, the leaderboards and the review prompt.
namespace zanshin {

void BuildPersistentManagers();

}  // namespace zanshin
