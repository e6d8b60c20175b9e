# Fails unless the program's binary holds its own variant's texts and none of the others'.
# Called as: cmake -DPROGRAM=<file> -DVARIANT=<n> -P variant_texts_check.cmake
file(READ "${PROGRAM}" binary HEX)

function(texts_of variant out)
    set(${out} "Вариант ${variant}" "${variant}-й вариант" PARENT_SCOPE)
endfunction()
set(table_1 "1011101100001011")
set(table_2 "0010111100100010")
set(table_3 "0000101100000000")

foreach(variant 1 2 3)
    texts_of(${variant} texts)
    list(APPEND texts "${table_${variant}}")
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
