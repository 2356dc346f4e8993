# The Debian package: `cpack -G DEB` in the build folder makes
# kolvash_<version>_<arch>.deb. It holds the `data` and `deb` install
# components of packaging/CMakeLists.txt: the programs in /usr/games (where
# Debian puts games), the desktop entry that starts them from there, icons,
# metainfo, manual pages, the copyright file and the changelog. A plain
# `cmake --install` puts the programs in bin/ instead.
if(NOT KOLVASH_UI)
    return()
endif()

set(KOLVASH_DEB_PREFIX /usr)
set(KOLVASH_DEB_GAMES_DIR games)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolvash)
set(CPACK_PACKAGE_VENDOR "The Kolvash developers")
set(CPACK_PACKAGE_CONTACT "The Kolvash developers <developers@kolvash.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mahjong solitaire with ten thousand numbered deals")
set(CPACK_PACKAGE_DESCRIPTION
    "One hundred and thirty-six mahjong tiles lie stacked in six layers. Take\n"
    "away two free tiles of the same kind at a time until the board is empty.\n"
    "Every deal is numbered from 1 to 10000, the same number always gives the\n"
    "same deal, and every deal can be cleared. The game offers hints, undo, a\n"
    "return to the start of the deal and a demonstration of a clearing order.\n"
    "The menus and dialogs are in Japanese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${KOLVASH_DEB_PREFIX})
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};kolvash;data;/"
    "${CMAKE_BINARY_DIR};kolvash;deb;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack_ar_modes.cmake)
set(CPACK_KOLVASH_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries (dpkg-shlibdeps); the font the Japanese
# texts need and the Wayland plugin are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
