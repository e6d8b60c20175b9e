# SPDX-License-Identifier: GPL-3.0-or-later
# The 64-bit Windows build, with Debian's MinGW-w64:
#   cmake -S . -B build-windows/x64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)
# GCC 12's win32 thread model has no std::mutex or std::thread, which GoogleTest needs.
set(MINGW_THREADS posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
