# SPDX-License-Identifier: GPL-3.0-or-later
# variant_text(VARIANT FIELD OUT): a text of variant VARIANT's data, as variants/variantN.cpp
# writes it (such as WindowCaption), for what the build writes beside the code: the Windows
# programs' version information and the installers' shortcuts.
set(GATEDRILL_VARIANT_SOURCES ${CMAKE_CURRENT_LIST_DIR})
function(variant_text variant field out)
    set(source ${GATEDRILL_VARIANT_SOURCES}/variant${variant}.cpp)
    file(STRINGS ${source} line ENCODING UTF-8 REGEX "^ *\\.${field} = \".+\",$")
    if(NOT line MATCHES "= \"(.+)\",$")
        message(FATAL_ERROR "${source}: no ${field}")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
