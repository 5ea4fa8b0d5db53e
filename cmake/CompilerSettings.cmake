# Warnings and sanitizers for every target of the project, nothing for imported ones.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2
                    -Wimplicit-fallthrough)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
                    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)

# Release builds at -O2, the level Debian builds its packages at (and this one's): -O3 makes
# larger code that takes longer to compile, and a program that waits on cards gains nothing.
# Given after the build type's flags, it takes the place of their -O3.
add_compile_options($<$<CONFIG:Release>:-O2>)

# GCC 12, inlining std::string and std::vector<std::uint8_t> (at -O3 most of all), warns of
# copies and compares of impossible sizes inside libstdc++ (e.g. GCC bug 105329: a short literal
# assigned to a std::string). The code is fine; the warnings would fail -Werror and the check
# that the README's Release build prints none.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>
                        $<$<COMPILE_LANGUAGE:CXX>:-Wno-stringop-overread>)
endif()

if(VANTARI_WERROR)
    add_compile_options(-Werror)
endif()

# Line tables only (-g1) are all that stack traces and sanitizer reports use, and compile about
# a third quicker than full debug information: the test run's builds use them. Sanitizer builds
# are for finding faults, not for shipping, and also take -O1, as the sanitizers' own
# documentation suggests. Given after the build type's flags, these take their place.
option(VANTARI_LINE_TABLES_ONLY "Debug information: line tables only (-g1)" OFF)
if(VANTARI_LINE_TABLES_ONLY OR NOT VANTARI_SANITIZE STREQUAL "")
    add_compile_options(-g1)
endif()
if(NOT VANTARI_SANITIZE STREQUAL "")
    add_compile_options(-O1)
endif()

if(VANTARI_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(VANTARI_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT VANTARI_SANITIZE STREQUAL "")
    message(FATAL_ERROR "VANTARI_SANITIZE must be empty, 'address' or 'thread'")
endif()
