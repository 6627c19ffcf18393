# Precompiled headers: the standard and library headers that nearly every source parses,
# compiled once for the code and once for the tests (which build with other flags), and
# reused by every library and test. Off under a compiler launcher (ccache), which does not
# cache compiles that read a precompiled header, and with compilers other than GCC, whose
# rules for reusing one across targets are not the same. The optimised code does without: GCC 12
# then reports its known false -Warray-bounds inside <string> as if it were our code.
if(CMAKE_CXX_COMPILER_LAUNCHER OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(zanshin_pch_default OFF)
else()
  set(zanshin_pch_default ON)
endif()
option(ZANSHIN_PCH "Precompile the common standard and library headers" ${zanshin_pch_default})

set(zanshin_pch_headers <algorithm> <cmath> <filesystem> <functional> <map> <memory> <optional> <string>
    <vector> <glm/vec2.hpp> <glm/vec3.hpp> <nlohmann/json.hpp>)

set(zanshin_pch_code ${ZANSHIN_PCH})
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
  set(zanshin_pch_code OFF)
endif()

if(ZANSHIN_PCH)
  # An empty source per host: the targets below exist for their precompiled header only.
  file(WRITE ${PROJECT_BINARY_DIR}/pch_host.cpp "")
  if(zanshin_pch_code)
    add_library(zanshin_pch_code OBJECT ${PROJECT_BINARY_DIR}/pch_host.cpp)
    target_link_libraries(zanshin_pch_code PRIVATE glm::glm nlohmann_json::nlohmann_json)
    target_precompile_headers(zanshin_pch_code PRIVATE ${zanshin_pch_headers})
    zanshin_warnings(zanshin_pch_code)
  endif()
  if(ZANSHIN_TESTS)
    add_library(zanshin_pch_tests OBJECT ${PROJECT_BINARY_DIR}/pch_host.cpp)
    target_link_libraries(zanshin_pch_tests PRIVATE glm::glm nlohmann_json::nlohmann_json GTest::gtest)
    target_precompile_headers(zanshin_pch_tests PRIVATE ${zanshin_pch_headers} <gtest/gtest.h>)
    zanshin_warnings(zanshin_pch_tests)
    zanshin_test_flags(zanshin_pch_tests)
  endif()
endif()

# zanshin_use_pch(TARGET code|tests) — TARGET reads the precompiled header of its kind.
function(zanshin_use_pch target kind)
  if(TARGET zanshin_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM zanshin_pch_${kind})
  endif()
endfunction()
