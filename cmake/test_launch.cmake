# How the tests start a built program and set its date:
#   ZENTRA_RUNNER      the words put before the program (the emulator of a
#                      cross build; none natively)
#   ZENTRA_FAKE_CLOCK  the library preloaded to fake the date: libfaketime
#                      natively; in a cross build for Linux the host's
#                      library cannot go into the program, so a small clock
#                      built for the target stands in
#   ZENTRA_TEST_ENVIRONMENT  both, for a script test's ENVIRONMENT property
string(JOIN " " ZENTRA_RUNNER ${CMAKE_CROSSCOMPILING_EMULATOR})
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_library(zentra_fake_clock SHARED ${CMAKE_SOURCE_DIR}/tests/check/fake_clock_shim.cpp)
  target_link_libraries(zentra_fake_clock PRIVATE ${CMAKE_DL_LIBS})
  set(ZENTRA_FAKE_CLOCK $<TARGET_FILE:zentra_fake_clock>)
else()
  file(GLOB ZENTRA_FAKE_CLOCK /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1)
  list(APPEND ZENTRA_FAKE_CLOCK libfaketime.so.1)
  list(GET ZENTRA_FAKE_CLOCK 0 ZENTRA_FAKE_CLOCK)
endif()
set(ZENTRA_TEST_ENVIRONMENT "ZENTRA_RUNNER=${ZENTRA_RUNNER}" "ZENTRA_FAKE_CLOCK=${ZENTRA_FAKE_CLOCK}")
