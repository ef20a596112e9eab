# Builds with clang against LLVM's C++ library instead of GNU's, to catch
# what a system whose only C++ library is LLVM's would refuse.
#   cmake -S . -B build-libcxx -DCMAKE_TOOLCHAIN_FILE=cmake/clang-libcxx.cmake
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -stdlib=libc++)

# Debian's GoogleTest library is built against GNU's C++ library.
set(ZENTRA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "")
