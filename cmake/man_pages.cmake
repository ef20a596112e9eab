# The manual pages as each system reads them, made from the one source of
# each in man/ by man/system-page.sh: the Linux pages in
# ${ZENTRA_MAN_DIR}/linux, which the package installs, and the Windows
# pages in ${ZENTRA_MAN_DIR}/windows, which the zip holds as HTML. Both are
# made on every build, so that the tests read what each system gets.
set(ZENTRA_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(ZENTRA_MAN_PAGES zentra zentra-view)
set(made_pages)
foreach(system linux windows)
  foreach(page ${ZENTRA_MAN_PAGES})
    set(source ${CMAKE_SOURCE_DIR}/man/${page}.1)
    set(output ${ZENTRA_MAN_DIR}/${system}/${page}.1)
    # Written whole or not at all, so that a fault in the markers is not
    # taken for a page the next time round.
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZENTRA_MAN_DIR}/${system}
      COMMAND sh ${CMAKE_SOURCE_DIR}/man/system-page.sh ${system} ${source} > ${output}.part
      COMMAND ${CMAKE_COMMAND} -E rename ${output}.part ${output}
      DEPENDS ${source} ${CMAKE_SOURCE_DIR}/man/system-page.sh
      VERBATIM)
    list(APPEND made_pages ${output})
  endforeach()
endforeach()
add_custom_target(zentra_man_pages ALL DEPENDS ${made_pages})

if(ZENTRA_BUILD_TESTS AND NOT WIN32)
  find_program(ZENTRA_LINT_MANDOC mandoc)
  if(ZENTRA_LINT_MANDOC)
    add_test(NAME zentra_man_pages COMMAND sh ${CMAKE_SOURCE_DIR}/man/lint.sh ${made_pages})
    add_test(NAME zentra_man_pages_per_system
      COMMAND sh ${CMAKE_SOURCE_DIR}/man/system_check.sh ${ZENTRA_MAN_DIR}/linux
              ${ZENTRA_MAN_DIR}/windows)
  endif()
endif()
