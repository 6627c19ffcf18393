# Unity builds: each target compiles its sources as one translation unit (the headers are
# parsed once instead of once per source). A source whose file-local names (anonymous
# namespace, static) are also used by another source of the same target would not compile
# there; it is listed here and compiles on its own. Giving its helpers names of their own
# lets it join the batch again.
set(zanshin_unity_alone
  engine_anim     engine/anim/AnimatorController.cpp
  engine_core     engine/core/Time.cpp
  engine_physics  engine/physics/PhysicsSystem.cpp
  engine_render   engine/render/Renderer.cpp
  engine_render   engine/render/SpriteRenderer.cpp
  engine_storage  engine/storage/SaveStorage.cpp
  zanshin_game_records  game/records/StatsData.cpp
  zanshin_game_menus    game/menus/ResultsMenu.cpp
  zanshin_game_menus    game/menus/StatsMenu.cpp
  zanshin_game_player   game/player/PlayerButtons.cpp
  zanshin_game_run      game/run/GameManager.cpp
  zanshin_game_run      game/run/GameManagerResurrect.cpp
  zanshin_game_run      game/run/PauseMenu.cpp
  zanshin_game_run      game/run/RunHud.cpp
  zanshin_game_scenes   game/scenes/ResultsView.cpp
  zanshin_game_scenes   game/scenes/RunMenus.cpp
  zanshin_game_scenes   game/scenes/ShopScreens.cpp
  zanshin_game_scenes   game/scenes/LeaderboardPage.cpp
  zanshin_game_scenes   game/scenes/MenuPages.cpp
  zanshin_game_scenes   game/scenes/TutorialScene.cpp
  zanshin_game_strike   game/strike/NinjaSesnor_Spawner.cpp
  test_storage    tests/engine/storage/SaveStorageTest.cpp
  test_sfxsynth   tests/tools/sfxsynth/SynthTest.cpp)

function(zanshin_unity_exceptions)
  set(list ${zanshin_unity_alone})
  while(list)
    list(POP_FRONT list target source)
    if(TARGET ${target})
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endwhile()
endfunction()
