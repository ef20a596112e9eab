# Installs the viewer and the man pages beside zentra, and packages the lot
# as a Debian package: `cpack -G DEB` in the build directory.
include(GNUInstallDirs)

install(TARGETS zentra-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/zentra.1 ${CMAKE_SOURCE_DIR}/man/zentra-view.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(ZENTRA_BUILD_TESTS)
  find_program(ZENTRA_MANDOC mandoc)
  if(ZENTRA_MANDOC)
    add_test(NAME zentra_man_pages
      COMMAND sh ${CMAKE_SOURCE_DIR}/man/lint.sh
              ${CMAKE_SOURCE_DIR}/man/zentra.1 ${CMAKE_SOURCE_DIR}/man/zentra-view.1)
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentra)
set(CPACK_PACKAGE_VENDOR "ZENTRA developers")
set(CPACK_PACKAGE_CONTACT "ZENTRA developers <zentra@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZENTRA developers <zentra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily usage graph for a bulletin-board system")
set(CPACK_PACKAGE_DESCRIPTION
    "zentra reads yesterday's logon list of a bulletin-board system and writes a
one-screen colour display file showing which ten-minute periods of the day
had a caller on line, with the day's call statistics. zentra-view shows such
a display file on a terminal or as an HTML page, as a caller would see it.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the binaries link against name the dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
