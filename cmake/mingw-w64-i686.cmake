# SPDX-License-Identifier: GPL-3.0-or-later
# The 32-bit Windows build, with Debian's MinGW-w64:
#   cmake -S . -B build-windows/x86 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLET i686-w64-mingw32)
# The win32 thread model, as the programs use no C++ threads: their exes carry no winpthread.
# GoogleTest would need the posix model (GCC 12's win32 one has no std::mutex), but this build
# makes no GoogleTest tests: they would need this machine's Wine to be 32-bit as well. Its
# programs' end-to-end tests run in a root of their own with 32-bit Wine.
set(MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
