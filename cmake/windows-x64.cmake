# Cross-builds the 64-bit Windows console programs with MinGW-w64 and runs
# whatever the build or the tests start through wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_STRIP /usr/bin/x86_64-w64-mingw32-strip)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without static linking the programs need the compiler's DLLs beside them,
# and die silently on a machine that lacks them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Without address space randomisation: now and then (about one start in a
# few thousand) it puts something where wine maps its shared user data, and
# wine then ends the program before it runs, with status 1 and no word.
#
# Wine keeps its state in a prefix of this build's own, not in ~/.wine, and
# its menu builder, which would file the programs in the desktop's menus
# under $HOME, stays off, as do the .NET and browser engines it would offer
# to fetch: whatever the build starts through wine, the tests' discovery
# included, leaves nothing outside the build directory.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d WINEDEBUG=-all
    /usr/bin/setarch x86_64 -R /usr/lib/wine/wine64)
