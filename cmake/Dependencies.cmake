# Every library comes from Debian's packages (see scripts/install-deps.sh); the browser
# build's come from Debian's sources, built for it by scripts/web-libs.sh.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(SDL2 REQUIRED)
# SDL.h pulls in every x86 intrinsics header the compiler has (most of what a source file
# including it parses); nothing here calls the intrinsics.
add_compile_definitions(SDL_DISABLE_IMMINTRIN_H SDL_DISABLE_MMINTRIN_H SDL_DISABLE_XMMINTRIN_H
                        SDL_DISABLE_EMMINTRIN_H SDL_DISABLE_PMMINTRIN_H)
find_package(SDL2_image REQUIRED)   # no version: Debian's version file is broken
find_package(SDL2_ttf REQUIRED)
find_package(box2d REQUIRED)
find_package(OpenAL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EBUR128 REQUIRED IMPORTED_TARGET libebur128)  # loudness of the synthesised sounds
if(ZANSHIN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZANSHIN_BENCH)
  find_package(benchmark REQUIRED)
endif()
