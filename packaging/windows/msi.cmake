# SPDX-License-Identifier: GPL-3.0-or-later
# Builds OUTPUT_DIR/gatedrill-VERSION-ARCH.msi, the installer of the programs of the variants'
# list (variants/variants.txt) found in PROGRAMS, from gatedrill.wxs.in with wixl:
#   cmake -DARCH=x64|x86 -DPROGRAMS=DIR -DOUTPUT_DIR=DIR [-DVERSION=X.Y.Z] -P msi.cmake
# VERSION is the release's (debian/changelog's newest entry) unless given; the tests give an
# older one to build an installer to upgrade from. The same inputs give the same bytes: the
# codes are derived from the version, the programs and the source, every date is the release's,
# and the clock is kept out of what wixl and msibuild write.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/variants.cmake)
set(top ${CMAKE_CURRENT_LIST_DIR}/../..)
if(NOT DEFINED VERSION)
    set(VERSION ${GATEDRILL_RELEASE_VERSION})
endif()
foreach(input ARCH PROGRAMS OUTPUT_DIR)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "usage: cmake -DARCH=x64|x86 -DPROGRAMS=DIR -DOUTPUT_DIR=DIR [-DVERSION=X.Y.Z] -P msi.cmake")
    endif()
endforeach()
if(ARCH STREQUAL x64)
    set(program_files ProgramFiles64Folder)
    set(win64 yes)
    set(platform x64)
elseif(ARCH STREQUAL x86)
    set(program_files ProgramFilesFolder)
    set(win64 no)
    set(platform Intel)
else()
    message(FATAL_ERROR "ARCH is x64 or x86, not ${ARCH}")
endif()
find_program(wixl wixl REQUIRED)
find_program(msibuild msibuild REQUIRED)
find_program(faketime faketime REQUIRED)
get_filename_component(OUTPUT_DIR ${OUTPUT_DIR} ABSOLUTE)

set(product_name "Логические Элементы")
set(manufacturer "${GATEDRILL_WINDOWS_COMPANY}")
set(work ${OUTPUT_DIR}/msi-${ARCH})
set(msi ${OUTPUT_DIR}/gatedrill-${VERSION}-${ARCH}.msi)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/programs)

# wixl dates the summary information by the clock, in local time (it takes no
# SOURCE_DATE_EPOCH), and each file in the cabinet by its modification time (Debian 12's) or by
# the clock (Debian 13's): the files' times and a clock stopped at the release's midnight in UTC
# make them all the release's. msibuild runs under the same clock, so that it cannot stamp
# anything either.
set(release_midnight "${GATEDRILL_RELEASE_DATE} 00:00:00")
set(pinned ${CMAKE_COMMAND} -E env TZ=UTC ${faketime} -f ${release_midnight})

include(${top}/variants/variant_text.cmake)

# The file version and language of a program's version resource, which Windows Installer
# compares with an installed file's before it replaces it: the version from the fixed part
# (VS_FIXEDFILEINFO, found by its signature 0xFEEF04BD), the language from the first entry of
# "Translation" (a Var block: three 16-bit fields, the key in UTF-16, a 32-bit boundary, then
# the value).
function(word_at hex at out) # the little-endian 16-bit number at AT, counted in hex digits
    string(SUBSTRING "${hex}" ${at} 2 low)
    math(EXPR at "${at} + 2")
    string(SUBSTRING "${hex}" ${at} 2 high)
    math(EXPR value "0x${high}${low}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()
function(program_version program version_out language_out)
    file(READ ${program} hex HEX)
    string(FIND "${hex}" "bd04effe" at)
    math(EXPR odd "${at} % 2")
    if(at LESS 0 OR odd)
        message(FATAL_ERROR "${program}: no version resource")
    endif()
    set(parts)
    foreach(offset 20 16 28 24) # major, minor, then the build's two numbers
        math(EXPR field "${at} + ${offset}")
        word_at("${hex}" ${field} number)
        list(APPEND parts ${number})
    endforeach()
    list(JOIN parts . version)
    string(FIND "${hex}" "5400720061006e0073006c006100740069006f006e000000" key)
    if(key LESS 0)
        message(FATAL_ERROR "${program}: no Translation in its version resource")
    endif()
    math(EXPR value "${key} - 12 + 64")
    word_at("${hex}" ${value} language)
    set(${version_out} ${version} PARENT_SCOPE)
    set(${language_out} ${language} PARENT_SCOPE)
endfunction()

set(program_components)
set(program_refs)
foreach(variant IN LISTS GATEDRILL_VARIANTS)
    set(program ${PROGRAMS}/gatedrill-${variant}.exe)
    file(COPY ${program} DESTINATION ${work}/programs
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                            touch -d ${release_midnight} ${work}/programs/gatedrill-${variant}.exe
                    COMMAND_ERROR_IS_FATAL ANY)
    file(SHA256 ${program} digest)
    string(APPEND contents "${digest} ")

    # The shortcut is an advertised one, the File's own: it starts the program through its
    # feature, so that it needs no key path of its own, and it takes its icon from the Icon
    # table.
    string(APPEND program_components
           "          <Component Id=\"Program${variant}\" Guid=\"*\" Win64=\"${win64}\">\n"
           "            <File Id=\"Program${variant}\" Name=\"GDRILL${variant}.EXE|gatedrill-${variant}.exe\"\n"
           "                  Source=\"programs/gatedrill-${variant}.exe\" KeyPath=\"yes\">\n"
           "              <Shortcut Id=\"Shortcut${variant}\" Directory=\"MenuFolder\" Name=\"gatedrill-${variant}\"\n"
           "                        Icon=\"gatedrill.exe\" WorkingDirectory=\"INSTALLDIR\" Advertise=\"yes\"/>\n"
           "            </File>\n"
           "          </Component>\n")
    string(APPEND program_refs "      <ComponentRef Id=\"Program${variant}\"/>\n")

    program_version(${program} file_version language)
    list(APPEND edits
         "UPDATE File SET Version = '${file_version}', Language = '${language}' WHERE File = 'Program${variant}'")

    # Each shortcut is named with its program's window caption, and described as the desktop
    # entry on Linux describes the program.
    variant_text(${variant} WindowCaption caption)
    variant_text(${variant} VariantLabel label)
    list(APPEND edits
         "UPDATE Shortcut SET Name = 'VARIANT${variant}|${caption}' WHERE Shortcut = 'Shortcut${variant}'"
         "UPDATE Shortcut SET Description = 'Таблица истинности схемы из пяти логических элементов, ${label}' WHERE Shortcut = 'Shortcut${variant}'")
endforeach()
foreach(part program_components program_refs)
    string(REGEX REPLACE "\n$" "" ${part} "${${part}}")
endforeach()
list(GET GATEDRILL_VARIANTS 0 first)
configure_file(${CMAKE_CURRENT_LIST_DIR}/gatedrill.wxs.in ${work}/gatedrill.wxs @ONLY)
file(SHA256 ${work}/gatedrill.wxs digest)
string(APPEND contents "${digest} ")
file(SHA256 ${CMAKE_CURRENT_LIST_FILE} digest)
string(APPEND contents "${digest}")

# The upgrade code is the product's for good, whatever the version and architecture; the
# product code is one per version and architecture, the menu folder's component code one per
# architecture; the package code changes with anything in the package, as Windows Installer
# wants.
set(upgrade_code BBD80B8A-7D82-47E5-8215-B7231B6387F4)
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${ARCH} ${VERSION}" TYPE SHA1 UPPER)
string(UUID menu_component_code NAMESPACE ${upgrade_code} NAME "menu folder ${ARCH}" TYPE SHA1 UPPER)
string(UUID package_code NAMESPACE ${upgrade_code} NAME "package ${ARCH} ${VERSION} ${contents}" TYPE SHA1 UPPER)

execute_process(COMMAND ${pinned} ${wixl} -a ${ARCH} -D Version=${VERSION} -D UpgradeCode=${upgrade_code}
                        -D ProductCode=${product_code} -D MenuComponentCode=${menu_component_code}
                        -D ProgramFilesFolder=${program_files} -D Win64=${win64} -D Programs=programs
                        -D FirstProgram=gatedrill-${first}.exe -o wixl.msi gatedrill.wxs
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)

# The tables' strings in Windows-1251, then the Russian texts in place of wixl's stand-ins.
list(APPEND edits
     "UPDATE Property SET Value = '${product_name}' WHERE Property = 'ProductName'"
     "UPDATE Property SET Value = '${manufacturer}' WHERE Property = 'Manufacturer'"
     "UPDATE Property SET Value = 'Тренажёр по логическим элементам: таблицы истинности' WHERE Property = 'ARPCOMMENTS'"
     "UPDATE Directory SET DefaultDir = 'LOGELEM|${product_name}' WHERE Directory = 'MenuFolder'"
     "UPDATE RemoveFile SET DirProperty = 'MenuFolder' WHERE FileKey = 'MenuFolder'"
     "UPDATE LaunchCondition SET Description = 'Уже установлена более новая версия программы «${product_name}».' WHERE Condition = 'NOT WIX_DOWNGRADE_DETECTED'")
# The other architecture's installer of the same version is replaced too, so that the two never
# share the menu folder: the newest version to replace is taken inclusively (0x200 with
# MigrateFeatures, 1). Attributes is part of the key, so the row is written anew.
list(APPEND edits
     "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'"
     "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('{${upgrade_code}}', '${VERSION}', 513, 'WIX_UPGRADE_DETECTED')")
set(queries "")
foreach(edit IN LISTS edits)
    list(APPEND queries -q ${edit})
endforeach()
file(WRITE ${work}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
file(COPY_FILE ${work}/wixl.msi ${work}/gatedrill.msi)
execute_process(COMMAND ${pinned} ${msibuild} ${work}/gatedrill.msi -i ${work}/_ForceCodepage.idt ${queries}
                COMMAND_ERROR_IS_FATAL ANY)

# The summary information's strings are read in its own code page, 1251 (wixl takes it from
# the product's Codepage). msibuild sets its subject, author, platform and languages (wixl
# writes 1033 there), and the package code (wixl's is random).
function(in_cp1251 text out)
    execute_process(COMMAND printf %s ${text} COMMAND iconv -f UTF-8 -t CP1251 OUTPUT_VARIABLE converted
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${out} ${converted} PARENT_SCOPE)
endfunction()
in_cp1251(${product_name} subject)
in_cp1251(${manufacturer} author)
execute_process(COMMAND ${pinned} ${msibuild} ${work}/gatedrill.msi -s ${subject} ${author} "${platform};1049"
                        {${package_code}}
                COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${work}/gatedrill.msi ${msi})
message(STATUS "Built ${msi}")
