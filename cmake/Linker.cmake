# Linking is a large share of the rebuild after an edit (every test binary links the game's
# libraries), and lld links them several times faster than the system's default linker.
# It is used where the compiler driver can reach it; the binaries behave the same.
include(CheckLinkerFlag)
option(ZANSHIN_LLD "Link with lld where the compiler can use it" ON)
if(ZANSHIN_LLD AND NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  check_linker_flag(CXX -fuse-ld=lld zanshin_has_lld)
  if(zanshin_has_lld)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
