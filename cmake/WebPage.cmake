# The game as a page: zanshin.html, zanshin.js, zanshin.wasm and zanshin.data (the packed
# assets). ZANSHIN_WEB_ASSETS names the folder packed as the page's /assets: the art, tuning
# and animation data, the generated sounds and the font (scripts/web.sh lays it out).
set(ZANSHIN_WEB_ASSETS "" CACHE PATH "The folder packed as the page's assets")
if(NOT ZANSHIN_WEB_ASSETS)
  message(FATAL_ERROR "ZANSHIN_WEB_ASSETS is not set (scripts/web.sh sets it)")
endif()
set_target_properties(zanshin PROPERTIES SUFFIX ".html")
target_link_options(zanshin PRIVATE
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html
  --pre-js ${PROJECT_SOURCE_DIR}/web/page.js
  "SHELL:--preload-file ${ZANSHIN_WEB_ASSETS}@/assets"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=16777216
  -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -sFULL_ES2=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" -sEXIT_RUNTIME=0)
set_property(TARGET zanshin APPEND PROPERTY LINK_DEPENDS
             ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/page.js)
