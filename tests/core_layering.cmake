# Fails when a core source, or a project header it reaches through its includes, includes a
# toolkit or desktop header.
# Run as: cmake -DSOURCE_DIR=<repo>/src -DFILES="a.cpp;b.cpp" -P core_layering.cmake
cmake_minimum_required(VERSION 3.25)
set(pending ${FILES})
set(checked "")
set(offenders "")
while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST checked)
        continue()
    endif()
    list(APPEND checked "${file}")
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        if(line MATCHES "[<\"](Q[A-Za-z]*|X11/|xkbcommon/|libevdev/|canberra|winscard|pcsclite)")
            list(APPEND offenders "${file}: ${line}")
        elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            # A separate test: within one condition ${CMAKE_MATCH_1} is expanded before MATCHES
            # runs, so it would name the previous line's header. Generated headers (the build's
            # version) are not in the source tree and are left out.
            if(EXISTS "${SOURCE_DIR}/${CMAKE_MATCH_1}")
                list(APPEND pending "${CMAKE_MATCH_1}")
            endif()
        endif()
    endforeach()
endwhile()
if(offenders)
    list(JOIN offenders "\n" text)
    message(FATAL_ERROR "core files that reach a platform header:\n${text}")
endif()
list(LENGTH checked count)
message(STATUS "checked ${count} files: ${checked}")
