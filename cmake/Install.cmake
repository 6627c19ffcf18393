# Installing and packaging: the game in bin/ (games/ in the Debian package), under
# share/zanshin/assets what it reads at run time (art, tuning, animation data, the
# window icon and the generated sounds), and what a desktop expects of an installed
# game: its menu entry, icon, AppStream metadata, manual page, copyright and changelog.
install(TARGETS zanshin RUNTIME DESTINATION ${ZANSHIN_INSTALL_GAMEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/sprites ${PROJECT_SOURCE_DIR}/assets/tuning
                  ${PROJECT_SOURCE_DIR}/assets/anim ${PROJECT_SOURCE_DIR}/assets/icon
        DESTINATION ${ZANSHIN_INSTALL_ASSETS}
        PATTERN README.md EXCLUDE)
# Only the sounds and their bank: the build's own files in that folder stay behind.
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/sounds DESTINATION ${ZANSHIN_INSTALL_ASSETS}
        FILES_MATCHING PATTERN "*.wav" PATTERN "bank.json"
        PATTERN CMakeFiles EXCLUDE)

set(pkg ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${pkg}/zanshin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/zanshin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${pkg}/zanshin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual page and the changelog are installed compressed, as Debian expects.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(gz ${PROJECT_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${gz}/zanshin.6.gz ${gz}/changelog.gz
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${gz}
                   COMMAND ${GZIP_EXECUTABLE} -9nc ${pkg}/zanshin.6 > ${gz}/zanshin.6.gz
                   COMMAND ${GZIP_EXECUTABLE} -9nc ${pkg}/changelog > ${gz}/changelog.gz
                   DEPENDS ${pkg}/zanshin.6 ${pkg}/changelog VERBATIM)
add_custom_target(packaging_docs ALL DEPENDS ${gz}/zanshin.6.gz ${gz}/changelog.gz)
install(FILES ${gz}/zanshin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${pkg}/copyright ${gz}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The game is not playable without its sounds: building it builds them.
add_dependencies(zanshin sounds)

# scripts/package.sh builds the Debian package (a stripped Release build, the
# executable in /usr/games) and checks it with lintian.
set(CPACK_PACKAGE_NAME zanshin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zanshin maintainers <maintainers@zanshin-game.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D action game about striking at the right moment")
# The extended description; cpack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A ninja holds the left of the screen while enemies of seven kinds come from
the right. A ring shrinks over the nearest one, and the moment of the strike
grades it: okay, great, perfect or awful. Perfect strikes slow time, send
ghost blades and shatter the screen.
.
Between runs, coins buy charms, plates and legendary items in the shop;
streaks, a countdown refilled by perfect kills, two abilities, five
difficulty levels, statistics and local leaderboards round it off. It plays
with the keyboard, a game controller, the mouse or a touchscreen.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The on-screen texts use DejaVu Sans from the system's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
