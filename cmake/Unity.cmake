# Unity builds: each target compiles its sources as one translation unit (the headers are
# parsed once instead of once per source). A source whose file-local names (anonymous
# namespace, static) are also used by another source of the same target would not compile
# there; it would be listed here (target, then source) and compile on its own. Today every
# source joins its batch: a helper two sources need lives in a header (game/util/Show.h,
# PlaySound/StopSound beside the sound manager), and one a source keeps to itself has a
# name of its own in its folder.
set(zanshin_unity_alone)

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
