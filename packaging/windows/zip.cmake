# SPDX-License-Identifier: GPL-3.0-or-later
# Builds OUTPUT_DIR/gatedrill-VERSION-windows.zip, the programs for machines where nothing may
# be installed: those of the variants' list (variants/variants.txt), 64-bit from X64 and 32-bit
# from X86, with the licence and a README in Russian, in one folder gatedrill-VERSION:
#   cmake -DX64=DIR -DX86=DIR -DOUTPUT_DIR=DIR [-DVERSION=X.Y.Z] -P zip.cmake
# The same inputs give the same bytes: the files go in in a fixed order, each dated the
# release's midnight in UTC, with fixed modes and no owner.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/variants.cmake)
if(NOT DEFINED VERSION)
    set(VERSION ${GATEDRILL_RELEASE_VERSION})
endif()
foreach(input X64 X86 OUTPUT_DIR)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "usage: cmake -DX64=DIR -DX86=DIR -DOUTPUT_DIR=DIR [-DVERSION=X.Y.Z] -P zip.cmake")
    endif()
endforeach()
find_program(zip zip REQUIRED)
get_filename_component(OUTPUT_DIR ${OUTPUT_DIR} ABSOLUTE)

set(work ${OUTPUT_DIR}/zip)
set(folder gatedrill-${VERSION})
set(archive ${OUTPUT_DIR}/gatedrill-${VERSION}-windows.zip)
file(REMOVE_RECURSE ${work})
file(REMOVE ${archive})
set(mode FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Notepad on Windows 7 knows neither Unix line ends nor UTF-8 without its byte order mark.
function(write_for_notepad source name)
    file(READ ${source} content)
    string(REPLACE "\n" "\r\n" content "${content}")
    string(ASCII 239 187 191 byte_order_mark)
    file(WRITE ${work}/${folder}/${name} "${byte_order_mark}${content}")
endfunction()
string(REGEX REPLACE "^([0-9]+)-([0-9]+)-([0-9]+)$" "\\3.\\2.\\1" RELEASE_DAY ${GATEDRILL_RELEASE_DATE})
gatedrill_program_names(.exe и PROGRAM_NAMES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${work}/README.txt @ONLY)
write_for_notepad(${work}/README.txt README.txt)
write_for_notepad(${CMAKE_CURRENT_LIST_DIR}/../../LICENSE LICENSE.txt)
set(files ${folder}/README.txt ${folder}/LICENSE.txt)
file(CHMOD ${work}/${folder}/README.txt ${work}/${folder}/LICENSE.txt ${mode})

foreach(arch x64 x86)
    string(TOUPPER ${arch} programs)
    foreach(variant IN LISTS GATEDRILL_VARIANTS)
        file(COPY ${${programs}}/gatedrill-${variant}.exe DESTINATION ${work}/${folder}/${arch} ${mode})
        list(APPEND files ${folder}/${arch}/gatedrill-${variant}.exe)
    endforeach()
endforeach()

# zip writes each file's time in local time, and -X leaves out the owner and the other extra
# fields.
set(utc ${CMAKE_COMMAND} -E env TZ=UTC)
execute_process(COMMAND ${utc} touch -d "${GATEDRILL_RELEASE_DATE} 00:00:00" ${files}
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${utc} ${zip} -X -q ${archive} ${files}
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Built ${archive}")
