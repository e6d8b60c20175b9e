# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the list of variants, variants/variants.txt, into GATEDRILL_VARIANTS (1;2;3): for the
# build, and for the installers' and the zip's scripts, which run apart from it (cmake -P).
set(variants_file ${CMAKE_CURRENT_LIST_DIR}/../variants/variants.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${variants_file})
file(STRINGS ${variants_file} variants_lines ENCODING UTF-8)
set(GATEDRILL_VARIANTS)
foreach(line IN LISTS variants_lines)
    if(line MATCHES "^[0-9]+$")
        list(APPEND GATEDRILL_VARIANTS ${line})
    elseif(NOT line MATCHES "^(#.*)?$")
        message(FATAL_ERROR "${variants_file}: not a variant's number: '${line}'")
    endif()
endforeach()
if(NOT GATEDRILL_VARIANTS)
    message(FATAL_ERROR "${variants_file} names no variant")
endif()

# The programs' names as a text says them, "gatedrill-1, gatedrill-2 and gatedrill-3": each
# name with SUFFIX, the last two joined by AND.
function(gatedrill_program_names suffix and out)
    set(names)
    foreach(variant IN LISTS GATEDRILL_VARIANTS)
        list(APPEND names gatedrill-${variant}${suffix})
    endforeach()
    list(POP_BACK names last)
    list(JOIN names ", " text)
    if(text)
        string(APPEND text " ${and} ")
    endif()
    set(${out} "${text}${last}" PARENT_SCOPE)
endfunction()
