# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless the program's binary holds its own variant's texts and none of the others'.
# Called as: cmake -DPROGRAM=<file> -DVARIANT=<n> -P variant_texts_check.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${PROGRAM}" binary HEX)

file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/expected_variants.txt" lines ENCODING UTF-8 REGEX "^[0-9]")
foreach(line IN LISTS lines)
    string(REPLACE "|" ";" texts "${line}")
    list(POP_FRONT texts variant)
    # The caption's own words too, apart from the words the three captions share.
    list(GET texts 0 caption)
    string(REGEX MATCH "Вариант [0-9]+$" own "${caption}")
    list(APPEND texts "${own}")
    foreach(text IN LISTS texts)
        string(HEX "${text}" hex)
        string(FIND "${binary}" "${hex}" at)
        if(variant EQUAL VARIANT AND at EQUAL -1)
            message(FATAL_ERROR "${PROGRAM} lacks its own text \"${text}\"")
        elseif(NOT variant EQUAL VARIANT AND NOT at EQUAL -1)
            message(FATAL_ERROR "${PROGRAM} holds variant ${variant}'s text \"${text}\"")
        endif()
    endforeach()
endforeach()
