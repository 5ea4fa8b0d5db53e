# Warnings and sanitizers for every target of the project, nothing for imported ones.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2
                    -Wimplicit-fallthrough)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
                    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)

if(VANTARI_WERROR)
    add_compile_options(-Werror)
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
