# Writes OUT (a header defining ZANSHIN_SOURCE_ID) with the sources' identity: the
# commit they were built from, marked with a digest of the changes when the tree
# differs from it. Rewritten only when the identity changes, so an unchanged tree
# rebuilds nothing. Run as a script: cmake -DSRC=... -DOUT=... -P SourceId.cmake
set(id "unknown")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SRC}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SRC}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND commit)
    set(id "${commit}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SRC}" diff HEAD -- engine game
                    OUTPUT_VARIABLE changes RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0 AND changes)
      string(SHA256 digest "${changes}")
      string(SUBSTRING "${digest}" 0 8 digest)
      set(id "${commit}-changed-${digest}")
    endif()
  endif()
endif()
set(text "#pragma once\n#define ZANSHIN_SOURCE_ID \"${id}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
