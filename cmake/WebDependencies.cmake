# The browser build's libraries: built from Debian's sources into one prefix by
# scripts/web-libs.sh (CMAKE_PREFIX_PATH names it), the header-only ones linked in beside
# them, and emscripten's own OpenAL.
add_compile_definitions(SDL_DISABLE_IMMINTRIN_H SDL_DISABLE_MMINTRIN_H SDL_DISABLE_XMMINTRIN_H
                        SDL_DISABLE_EMMINTRIN_H SDL_DISABLE_PMMINTRIN_H)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
# pkg-config looks in the browser's libraries only, never the desktop's: the game's optional
# HTTP client (the online leaderboards) is not found there, and the local boards serve.
list(GET CMAKE_PREFIX_PATH 0 web_prefix)
set(ENV{PKG_CONFIG_LIBDIR} "${web_prefix}/lib/pkgconfig:${web_prefix}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
# The static builds name their targets -static; the game links the plain names.
foreach(pair SDL2::SDL2=SDL2::SDL2-static SDL2_image::SDL2_image=SDL2_image::SDL2_image-static
             SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 plain)
  list(GET pair 1 static)
  if(NOT TARGET ${plain})
    add_library(${plain} INTERFACE IMPORTED)
    set_target_properties(${plain} PROPERTIES INTERFACE_LINK_LIBRARIES ${static})
  endif()
endforeach()
foreach(pair glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 spdlog::spdlog)
  add_library(${pair} INTERFACE IMPORTED)
  set_target_properties(${pair} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_prefix}/include)
endforeach()
# spdlog and fmt as headers alone.
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS "SPDLOG_HEADER_ONLY;FMT_HEADER_ONLY")
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)
# The library's coroutine types under their standard names (web/compat/coroutine).
include_directories(SYSTEM BEFORE ${PROJECT_SOURCE_DIR}/web/compat)
# The game throws and catches (a worker thread refused, a bad file), so exceptions are on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
