# Provides GTest::gtest and GTest::gtest_main to the folder that includes
# this and below: Debian's prebuilt library, or, when ZENTRA_GTEST_SOURCE_DIR names
# GoogleTest's sources, a library built here with this build's compiler and
# C++ library (a cross or libc++ build cannot link the prebuilt one), under
# the same names, which GoogleTest's own build gives its libraries.
set(ZENTRA_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest sources to build instead of the installed library")
if(NOT ZENTRA_GTEST_SOURCE_DIR)
  find_package(GTest REQUIRED)
elseif(NOT TARGET gtest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZENTRA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its warnings are not ours to mend.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
endif()
