# Cross-builds for 64-bit ARM Linux with Debian's cross compiler; whatever
# the build runs (test discovery, ctest) goes through qemu's user mode.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZENTRA_CROSS_ROOT /usr/aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The programs name the cross root's loader and libraries themselves, so
# that qemu needs no -L: with it, qemu would show the cross root to the
# program as "/", and a program that walks its paths from "/" would walk
# the wrong tree.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,--dynamic-linker=${ZENTRA_CROSS_ROOT}/lib/ld-linux-aarch64.so.1 -Wl,--disable-new-dtags,-rpath,${ZENTRA_CROSS_ROOT}/lib")
# The libraries the tests preload find theirs the same way.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--disable-new-dtags,-rpath,${ZENTRA_CROSS_ROOT}/lib")

set(CMAKE_FIND_ROOT_PATH ${ZENTRA_CROSS_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's GoogleTest library is built for the host only.
set(ZENTRA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "")
