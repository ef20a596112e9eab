# How the tests start a built program and set its date:
#   ZENTRA_RUNNER      the words put before the program (the emulator of a
#                      cross build; none natively)
#   ZENTRA_FAKE_CLOCK  the library preloaded to fake the date: on Linux a
#                      small clock of the tests' own, built for the target
#                      (the host's libfaketime cannot go into a cross
#                      build's program, and it leaves a shared memory
#                      object behind for every run killed, whose name a
#                      later run with the same process id then cannot
#                      create); libfaketime for a program that runs under
#                      an emulator of the host's own (Windows)
#   ZENTRA_TEST_ENVIRONMENT  both, for a script test's ENVIRONMENT property
string(JOIN " " ZENTRA_RUNNER ${CMAKE_CROSSCOMPILING_EMULATOR})
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_library(zentra_fake_clock SHARED ${CMAKE_SOURCE_DIR}/tests/check/fake_clock_shim.cpp)
  # Preloaded into the program only, ahead of any sanitizer runtime.
  target_compile_options(zentra_fake_clock PRIVATE -fno-sanitize=all)
  target_link_options(zentra_fake_clock PRIVATE -fno-sanitize=all)
  target_link_libraries(zentra_fake_clock PRIVATE ${CMAKE_DL_LIBS})
  set(ZENTRA_FAKE_CLOCK $<TARGET_FILE:zentra_fake_clock>)
elseif(ZENTRA_HOST_FAKE_CLOCK)
  # The same clock built for the host, for a program under an emulator of
  # the host's own (Windows under wine); scripts/windows-check.sh builds it.
  set(ZENTRA_FAKE_CLOCK ${ZENTRA_HOST_FAKE_CLOCK})
else()
  file(GLOB ZENTRA_FAKE_CLOCK /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1)
  list(APPEND ZENTRA_FAKE_CLOCK libfaketime.so.1)
  list(GET ZENTRA_FAKE_CLOCK 0 ZENTRA_FAKE_CLOCK)
endif()
set(ZENTRA_TEST_ENVIRONMENT "ZENTRA_RUNNER=${ZENTRA_RUNNER}" "ZENTRA_FAKE_CLOCK=${ZENTRA_FAKE_CLOCK}")
