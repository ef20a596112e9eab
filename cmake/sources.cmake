# Every source of the tree, listed once for the main build and the fuzz
# build. Paths are relative to the top of the tree; the includer sets
# ZENTRA_SOURCE_DIR.

# Code page 437 on its own, for the viewer as well.
set(ZENTRA_CP437_SOURCES src/platform/cp437.cpp)

# What touches the operating system has a file per system behind one
# header; the Windows twins sit beside the POSIX files.
if(WIN32)
  set(ZENTRA_STREAMS_SOURCES
      src/platform/console_modes_win32.cpp
      src/platform/files_utf8_win32.cpp
      src/platform/standard_streams_win32.cpp)
  set(ZENTRA_SYSTEM_SOURCES
      src/platform/clock_win32.cpp
      src/platform/console_keys_win32.cpp
      src/platform/keyboard_win32.cpp
      src/platform/manual_page_win32.cpp)
  set(ZENTRA_FILES_SYSTEM_SOURCES src/platform/file_names_win32.cpp src/platform/file_owners_win32.cpp
                                  src/platform/files_win32.cpp)
  set(ZENTRA_SYSTEM_TEST_SOURCES
      src/platform/console_keys_win32_test.cpp
      src/platform/file_names_win32_test.cpp
      src/platform/standard_streams_win32_test.cpp
      src/textio/board_files_win32_test.cpp)
  set(ZENTRA_TESTING_SOURCES src/testing/held_open_win32.cpp src/testing/run_in_directory_win32.cpp)
else()
  set(ZENTRA_STREAMS_SOURCES src/platform/files_utf8_posix.cpp
                             src/platform/standard_streams_posix.cpp)
  set(ZENTRA_SYSTEM_SOURCES
      src/platform/clock_posix.cpp
      src/platform/keyboard_posix.cpp
      src/platform/manual_page_posix.cpp)
  set(ZENTRA_FILES_SYSTEM_SOURCES src/platform/file_names_posix.cpp src/platform/file_owners_posix.cpp
                                  src/platform/files_posix.cpp src/platform/signals_posix.cpp)
  # These drive the program through a pseudo-terminal, map the board's
  # names onto a single file tree with no drives, or replace files the
  # POSIX way.
  set(ZENTRA_SYSTEM_TEST_SOURCES
      src/platform/file_names_test.cpp
      src/textio/board_files_test.cpp
      src/logon/logon_list_name_test.cpp
      src/app/terminal_session_test.cpp)
  set(ZENTRA_TESTING_SOURCES src/testing/run_in_directory_posix.cpp)
endif()

# What a console drawn through its own calls makes of terminal output:
# Windows' only, and tested everywhere.
list(APPEND ZENTRA_STREAMS_SOURCES src/platform/console_controls.cpp)

# Reading a file and replacing one whole, for the viewer as well.
set(ZENTRA_FILES_SOURCES ${ZENTRA_FILES_SYSTEM_SOURCES} src/textio/board_files.cpp
                         src/textio/file_rules.cpp)

set(ZENTRA_CORE_SOURCES
    ${ZENTRA_SYSTEM_SOURCES}
    src/textio/block_input.cpp
    src/textio/item_reader.cpp
    src/textio/line_reader.cpp
    src/textio/numeric_value.cpp
    src/textio/output_channel.cpp
    src/textio/text_ops.cpp
    src/console/console_device.cpp
    src/console/console_layout.cpp
    src/console/console_reply.cpp
    src/console/failure_report.cpp
    src/console/keys.cpp
    src/console/line_editor.cpp
    src/console/piped_keyboard.cpp
    src/settings/settings_file.cpp
    src/settings/setup_dialogue.cpp
    src/logon/logon_list.cpp
    src/logon/yesterday_date.cpp
    src/usage/daily_totals.cpp
    src/usage/slot_chart.cpp
    src/usage/week_chart.cpp
    src/graph/element_colours.cpp
    src/graph/graph_writer.cpp
    src/graph/week_writer.cpp
    src/app/program.cpp
    src/app/run_graph.cpp
    src/app/run_mode.cpp)

set(ZENTRA_MAIN_SOURCE src/app/main.cpp)

# The program with a short hold after a failed graph run, for the tests
# that see the hold end by itself.
set(ZENTRA_SHORT_HOLD_MAIN_SOURCE src/testing/short_hold_main.cpp)

# The most a program that a test starts may write, in MiB, for the test
# support's definition of it; the scripts and checks read the same file.
file(READ ${ZENTRA_SOURCE_DIR}/tests/output_cap_mib ZENTRA_OUTPUT_CAP_MIB)
string(STRIP "${ZENTRA_OUTPUT_CAP_MIB}" ZENTRA_OUTPUT_CAP_MIB)

# Stand-ins and fixtures that only tests, benchmarks and fuzz targets use.
set(ZENTRA_TESTING_HEADERS
    src/testing/chopped_source.h
    src/testing/console_buffer.h
    src/testing/fixed_clock.h
    src/testing/gathered_pieces.h
    src/testing/held_open.h
    src/testing/item_rules.h
    src/testing/line_rules.h
    src/testing/logon_items.h
    src/testing/no_keyboard.h
    src/testing/pty_session.h
    src/testing/random_list.h
    src/testing/recording_console.h
    src/testing/recording_sink.h
    src/testing/sample_logon_list.h
    src/testing/sample_settings.h
    src/testing/run_in_directory.h
    src/testing/scratch_board.h
    src/testing/screen_console.h
    src/testing/scripted_keyboard.h
    src/testing/short_hold.h
    src/testing/string_source.h
    src/testing/terminal_screen.h
    src/testing/view_fixture.h)

set(ZENTRA_TEST_SOURCES
    ${ZENTRA_SYSTEM_TEST_SOURCES}
    src/platform/console_controls_test.cpp
    src/platform/cp437_test.cpp
    src/textio/item_reader_blocks_test.cpp
    src/textio/item_reader_test.cpp
    src/textio/line_reader_test.cpp
    src/textio/numeric_value_test.cpp
    src/textio/output_channel_test.cpp
    src/console/console_layout_test.cpp
    src/console/console_reply_test.cpp
    src/console/failure_report_test.cpp
    src/console/keys_test.cpp
    src/console/line_editor_test.cpp
    src/settings/settings_file_test.cpp
    src/settings/setup_dialogue_test.cpp
    src/logon/logon_list_test.cpp
    src/logon/yesterday_date_test.cpp
    src/usage/daily_totals_test.cpp
    src/usage/slot_chart_test.cpp
    src/usage/week_chart_test.cpp
    src/graph/element_colours_test.cpp
    src/graph/week_writer_test.cpp
    src/app/graph_mode_test.cpp
    src/app/run_mode_test.cpp)

set(ZENTRA_BENCH_SOURCES
    bench/console_layout_bench.cpp
    bench/item_reader_bench.cpp
    bench/line_reader_bench.cpp
    bench/numeric_value_bench.cpp
    bench/usage_bench.cpp
    bench/graph_run_bench.cpp)

# zentra-view, the display-file viewer.
set(ZENTRA_VIEW_SOURCES
    src/view/ansi_art.cpp
    src/view/attribute_code.cpp
    src/view/command_line.cpp
    src/view/decoder.cpp
    src/view/html_renderer.cpp
    src/view/palette.cpp
    src/view/sauce.cpp
    src/view/scratch_bytes.cpp
    src/view/terminal_renderer.cpp
    src/view/view_io.cpp)

# PNG pictures where the picture library is found, a refusal elsewhere.
set(ZENTRA_VIEW_PNG_SOURCE src/view/png_picture_ansilove.cpp)
set(ZENTRA_VIEW_NO_PNG_SOURCE src/view/png_picture_missing.cpp)

set(ZENTRA_VIEW_MAIN_SOURCE src/view/main.cpp)

# A PNG library that fails, preloaded into the viewer by its program test.
set(ZENTRA_VIEW_PICTURE_FAULT_SOURCE src/view/picture_fault_shim.cpp)

set(ZENTRA_VIEW_TEST_SOURCES
    src/view/ansi_art_test.cpp
    src/view/attribute_code_test.cpp
    src/view/command_line_test.cpp
    src/view/decoder_test.cpp
    src/view/html_renderer_test.cpp
    src/view/terminal_renderer_test.cpp)

# The lists above as absolute paths, for folders below the top.
foreach(list CP437_SOURCES STREAMS_SOURCES FILES_SOURCES CORE_SOURCES MAIN_SOURCE SHORT_HOLD_MAIN_SOURCE TESTING_HEADERS TESTING_SOURCES
             TEST_SOURCES BENCH_SOURCES VIEW_SOURCES VIEW_PNG_SOURCE VIEW_NO_PNG_SOURCE VIEW_MAIN_SOURCE VIEW_PICTURE_FAULT_SOURCE VIEW_TEST_SOURCES)
  list(TRANSFORM ZENTRA_${list} PREPEND ${ZENTRA_SOURCE_DIR}/)
endforeach()
