# Cross-builds the standard-library core for 64-bit Windows with Debian's
# MinGW-w64 (g++-mingw-w64-x86-64-posix: the POSIX thread model, which
# std::thread and GoogleTest need), and runs what it builds under Wine.
#
#   cmake -S . -B build-win -G Ninja -DRGM_CORE_ONLY=ON -DRGM_BENCH=OFF \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# Programs are linked statically (the C++ and thread runtimes included), so a
# test program needs no DLL beside it. Test programs and the build tools run
# at build time go through Wine, with a Wine prefix of the build's own
# (<build>/wineprefix, made on first use), Wine's own messages off, and no
# question about .NET or HTML engines that the core never needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RGM_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RGM_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RGM_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RGM_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RGM_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(RGM_WINE NAMES wine wine64 REQUIRED)
find_program(RGM_WINESERVER NAMES wineserver REQUIRED)
set(RGM_WINE_ENV
  WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
  WINEDEBUG=-all
  WINEDLLOVERRIDES=mscoree,mshtml=)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${RGM_WINE_ENV} ${RGM_WINE})
