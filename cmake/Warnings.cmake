# Our own targets build warning-clean; third-party headers are included as system headers.
function(zanshin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # In a unity build no source is the main file, and GCC then warns of every coroutine
  # frame that holds a file-local type, although the frame never leaves its source.
  if(ZANSHIN_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Test code itself is not what is measured or shipped: it compiles without optimisation
# and with line tables only, which halves its build time; the game it links keeps the
# build's own flags.
function(zanshin_test_flags target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0 -g1>)
endfunction()

# zanshin_library(NAME DIR [DEPS ...]) — a static library from every .cpp in DIR.
function(zanshin_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zanshin_warnings(${name})
  zanshin_use_pch(${name} code)
endfunction()

# zanshin_test(NAME [DEPS ...] [SCREENS source... SCREEN_DEPS ...]) — a GoogleTest
# executable from every .cpp in the current folder. A test binary links only the libraries
# it tests (its folder's layer and the ones below), so an edit in a higher layer relinks
# none of it. The SCREENS sources compose whole screens (scenes/): they build into a second
# binary, NAME_screens, that links SCREEN_DEPS (the whole game by default); their tests
# keep NAME's prefix.
function(zanshin_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SCREENS;SCREEN_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  if(ARG_SCREENS)
    list(TRANSFORM ARG_SCREENS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM srcs ${ARG_SCREENS})
    if(NOT ARG_SCREEN_DEPS)
      set(ARG_SCREEN_DEPS zanshin_game)
    endif()
    zanshin_test_binary(${name}_screens ${name} "${ARG_SCREENS}" "${ARG_SCREEN_DEPS}")
  endif()
  zanshin_test_binary(${name} ${name} "${srcs}" "${ARG_DEPS}")
endfunction()

function(zanshin_test_binary target prefix srcs deps)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${deps} GTest::gtest GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  zanshin_warnings(${target})
  zanshin_test_flags(${target})
  zanshin_use_pch(${target} tests)
  # The build's assets folder is complete (the generated sounds beside links to the authored
  # folders), so ZANSHIN_ASSETS alone finds everything: only the first entry of this list
  # reaches the tests, the rest are split off as property names by the discovery.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${prefix}."
    PROPERTIES ENVIRONMENT "ZANSHIN_ASSETS=${PROJECT_BINARY_DIR}/assets\\;ZANSHIN_BUILD_ASSETS=${PROJECT_BINARY_DIR}/assets\\;SDL_AUDIODRIVER=dummy")
endfunction()

# Add every immediate subfolder of the current folder that has a CMakeLists.txt.
function(zanshin_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
