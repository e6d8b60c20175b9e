# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, cross-built by MinGW-w64 (cmake/mingw-w64-*.cmake): the drill and its
# variants, the programs where the Win32 backend is there, and the Windows suite. Qt and the
# Linux-only parts are not in it.

# The same sources give the same exes wherever and whenever they are built: no link time in
# the PE header, and the build's folders kept out of what the compiler writes into them. The
# build folder is named last, since it may lie inside the source folder and GCC tries the
# latest mapping first.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
add_link_options(LINKER:--no-insert-timestamp)
# What is shipped carries no symbols, and is made small: each exe is one static file of a window
# of twenty system controls, to be copied onto lab machines. Optimised for size, and each
# function and datum a section of its own, so that the linker leaves out what nothing reaches.
string(APPEND CMAKE_EXE_LINKER_FLAGS_RELEASE " -s")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections)

# Wine on this machine is 64-bit alone (wine32 needs the i386 architecture added to dpkg), so
# only the 64-bit build runs its exes here, each through the build's own Wine prefix; the 32-bit
# programs' end-to-end tests run in a root of their own with 32-bit Wine (tests/e2e/wine).
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(GATEDRILL_WINE_FOLDER ${CMAKE_BINARY_DIR}/wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_SOURCE_DIR}/tests/win32/wine_run.sh ${GATEDRILL_WINE_FOLDER})
endif()

set(GATEDRILL_TOOLKIT win32)
add_subdirectory(toolkit)
add_subdirectory(window)
# What the programs are made of is compiled with no exception machinery, which was a fifth of each
# exe: nothing in them catches an exception, and whatever would throw ends the program at once
# (toolkit/win32/program_runtime.cpp). They run on one thread, so their static locals need no
# guard either.
foreach(target quiz toolkit_face toolkit_win32 toolkit_win32_program_runtime window gatedrill_main)
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-threadsafe-statics)
endforeach()
foreach(variant IN LISTS GATEDRILL_VARIANTS)
    target_compile_options(variant${variant} PRIVATE -fno-exceptions -fno-threadsafe-statics)
endforeach()
# What the programs carry and their tests do not: each its own version information, and the C++
# runtime's ends of their own.
foreach(variant IN LISTS GATEDRILL_VARIANTS)
    target_link_libraries(gatedrill-${variant} PRIVATE toolkit_win32_version_${variant}
                                                       toolkit_win32_program_runtime)
endforeach()

if(BUILD_TESTING)
    add_subdirectory(tests)
endif()
if(GATEDRILL_BENCH)
    add_subdirectory(bench/win32)
endif()
