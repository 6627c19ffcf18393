#pragma once
// The shop and the equip screen, with their row templates ("Prefabs/ShopGameItem",
// "Prefabs/EquipGameItem") and message panels.
namespace engine {
class Engine;
}

namespace zanshin {

void RegisterShopScreens(engine::Engine& engine);

}  // namespace zanshin
