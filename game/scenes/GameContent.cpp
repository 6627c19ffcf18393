#include "game/scenes/GameContent.h"
#include "game/shared/Comfort.h"

#include "engine/app/Options.h"
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/InstallRecords.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/PlayControls.h"
#include "game/services/ServiceOptions.h"

namespace zanshin {

void RegisterGameContent(engine::Engine& engine, const engine::AppOptions& options) {
  // The stores as the session found them (or as the replay being played back had
  // them), then the shared records, before any screen reads them.
  KeepSessionStores();
  // From here saves, preferences and reports are written off the frame.
  engine::Storage::Worker().SetBackground(true);
  engine::Storage::ReportWorker().SetBackground(true);
  InitRecords();
  Comfort::TextSize();  // the player's text size applies from the first screen
  AddRecordStateProviders(engine);
  // Resolved at start-up from --controls or the player's choice on the Controls page.
  PlayControls::keyboard = options.controls != "touch";
  ServiceOptions::adsOff = options.ads == "off";
  ServiceOptions::failToStart = options.services == "fail";
  ServiceOptions::profile = options.profile;
  ServiceOptions::online = options.services == "online";
  ServiceOptions::server = options.server;
  // A simulated notch: the platform's safe area on a desktop is otherwise the window.
  if (auto area = engine::ParseSafeArea(options.safeArea))
    engine::Canvas::SetSafeArea({static_cast<float>(area->x), static_cast<float>(area->y), static_cast<float>(area->w),
                                 static_cast<float>(area->h)});
  InstallAutoPlayer(options.autoplay, options.autoplaySkill, !PlayControls::keyboard, options.seed.value_or(1));
  RegisterGameScreen(engine);
  RegisterMenuScreens(engine);
}

}  // namespace zanshin
