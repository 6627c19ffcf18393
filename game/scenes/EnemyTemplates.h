#pragma once
// The seven enemy kinds as pooled templates, composed in code from the sprite art and
// the world tuning.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace zanshin {

// Template names of the kinds, in EnemyType order.
const std::vector<std::string>& EnemyTemplateNames();
// The registry path of an enemy template ("Prefabs/Enemies/Assassin_Walk").
std::string EnemyTemplatePath(const std::string& name);
void RegisterEnemyTemplates(engine::Engine& engine);

}  // namespace zanshin
