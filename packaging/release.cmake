# SPDX-License-Identifier: GPL-3.0-or-later
# The release's version and date have one home, the newest entry of debian/changelog; the
# project's version, the metainfo and the manual page take them from there. Sets
# GATEDRILL_RELEASE_VERSION (1.0.0) and GATEDRILL_RELEASE_DATE (2026-12-22), and
# GATEDRILL_WINDOWS_COMPANY.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines)

list(GET changelog_lines 0 heading)
if(NOT heading MATCHES "^gatedrill \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
    message(FATAL_ERROR "debian/changelog: no version in the first line: ${heading}")
endif()
set(GATEDRILL_RELEASE_VERSION ${CMAKE_MATCH_1})

# The entry's trailer, " -- NAME <ADDRESS>  Tue, 22 Dec 2026 00:00:00 +0000".
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        list(FIND months ${CMAKE_MATCH_2} month)
        set(year ${CMAKE_MATCH_3})
        break()
    endif()
endforeach()
if(NOT DEFINED year OR month EQUAL -1)
    message(FATAL_ERROR "debian/changelog: no date in the newest entry's trailer")
endif()
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
set(GATEDRILL_RELEASE_DATE ${year}-${month}-${day})

# Who Windows names as the programs' maker: the exes' CompanyName and the installers'
# Manufacturer, which deployment tools and the list of installed programs show side by side.
set(GATEDRILL_WINDOWS_COMPANY "Разработчики gatedrill")
