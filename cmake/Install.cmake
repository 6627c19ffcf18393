# Installing and packaging: the game in bin/, and under share/zanshin/assets what it
# reads at run time (art, tuning, animation data and the generated sounds).
install(TARGETS zanshin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/sprites ${PROJECT_SOURCE_DIR}/assets/tuning
                  ${PROJECT_SOURCE_DIR}/assets/anim
        DESTINATION ${ZANSHIN_INSTALL_ASSETS}
        PATTERN README.md EXCLUDE)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/sounds DESTINATION ${ZANSHIN_INSTALL_ASSETS})

# The game is not playable without its sounds: building it builds them.
add_dependencies(zanshin sounds)

# cpack -G DEB in the build folder makes a Debian package of the same layout.
set(CPACK_PACKAGE_NAME zanshin)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Zanshin developers <zanshin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A 2D action game: strike at the right moment")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The on-screen texts use DejaVu Sans from the system's fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
