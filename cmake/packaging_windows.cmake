# Packages the Windows programs as zentra-VERSION-win64.zip: `cpack -G ZIP`
# in the build directory. The zip holds zentra.exe and zentra-view.exe, the
# Windows operator's README.txt with CR LF line ends, the way Notepad and a
# board's own text viewer read it, and the manual pages as HTML.
install(TARGETS zentra-view RUNTIME DESTINATION ${ZENTRA_INSTALL_BINDIR})

find_program(ZENTRA_MANDOC mandoc REQUIRED)
set(windows_docs)
# zentra_windows_doc(NAME SOURCE CRLF COMMAND...): NAME made from SOURCE
# by COMMAND, which writes to its standard output; with CRLF each line end
# becomes CR LF.
function(zentra_windows_doc name source crlf)
  set(output ${CMAKE_BINARY_DIR}/windows-docs/${name})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows-docs
    COMMAND sh -c "\"$@\" | if ${crlf}; then sed 's/$/\\r/'; else cat; fi > ${output}" sh ${ARGN}
    DEPENDS ${source}
    VERBATIM)
  set(windows_docs ${windows_docs} ${output} PARENT_SCOPE)
endfunction()
set(readme ${CMAKE_SOURCE_DIR}/contrib/windows/README.txt)
zentra_windows_doc(README.txt ${readme} true cat ${readme})
# The Windows pages, which cmake/man_pages.cmake makes.
foreach(page ${ZENTRA_MAN_PAGES})
  zentra_windows_doc(${page}.html ${ZENTRA_MAN_DIR}/windows/${page}.1 false
    ${ZENTRA_MANDOC} -T html ${ZENTRA_MAN_DIR}/windows/${page}.1)
endforeach()
add_custom_target(zentra_windows_docs ALL DEPENDS ${windows_docs})
# After the pages are made, so that two make jobs never make one page.
add_dependencies(zentra_windows_docs zentra_man_pages)
install(FILES ${windows_docs} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zentra)
set(CPACK_PACKAGE_VENDOR "ZENTRA developers")
set(CPACK_PACKAGE_FILE_NAME zentra-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
