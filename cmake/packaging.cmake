# Installs the viewer, the man pages, the systemd units and the package's
# documents beside zentra, and packages the lot as a Debian package:
# `cpack -G DEB` in the build directory.
include(GNUInstallDirs)

install(TARGETS zentra-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian wants man pages and the changelog compressed at the highest level
# and without the name and time stamp gzip would store, so that a rebuild of
# the same sources gives the same bytes.
# The man pages are the Linux pages cmake/man_pages.cmake makes.
find_program(ZENTRA_GZIP gzip REQUIRED)
set(compressed_docs)
foreach(source ${ZENTRA_MAN_DIR}/linux/zentra.1 ${ZENTRA_MAN_DIR}/linux/zentra-view.1
               ${CMAKE_SOURCE_DIR}/cmake/debian/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND ${ZENTRA_GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed_docs ${output})
endforeach()
add_custom_target(zentra_compressed_docs ALL DEPENDS ${compressed_docs})
# After the pages are made, so that two make jobs never make one page.
add_dependencies(zentra_compressed_docs zentra_man_pages)
install(FILES ${CMAKE_BINARY_DIR}/compressed/zentra.1.gz
              ${CMAKE_BINARY_DIR}/compressed/zentra-view.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz ${CMAKE_SOURCE_DIR}/cmake/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installed, not enabled: the operator names the board's directory when
# enabling the timer. The units start /usr/bin/zentra, where the package
# puts it.
install(FILES ${CMAKE_SOURCE_DIR}/contrib/zentra@.service ${CMAKE_SOURCE_DIR}/contrib/zentra@.timer
        DESTINATION lib/systemd/system)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentra)
set(CPACK_PACKAGE_VENDOR "ZENTRA developers")
set(CPACK_PACKAGE_CONTACT "ZENTRA developers <zentra@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ZENTRA developers <zentra@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily usage graph for a bulletin-board system")
set(CPACK_PACKAGE_DESCRIPTION
    "zentra reads yesterday's logon list of a bulletin-board system and writes a
one-screen colour display file showing which ten-minute periods of the day
had a caller on line, with the day's call statistics. zentra-view shows such
a display file on a terminal or as an HTML page, as a caller would see it,
and writes it as ANSI art or as a PNG picture for the board's web page.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the binaries link against name the dependencies:
# libansilove1 among them, for zentra-view's PNG pictures.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The operator enables an instance of the timer per board; removing the
# package stops and disables them all, so that no link is left pointing at
# a unit that is gone.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/cmake/debian/prerm
                                       ${CMAKE_SOURCE_DIR}/cmake/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
