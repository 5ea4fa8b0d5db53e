# How much the builds compile. Included before the targets are made (CMAKE_UNITY_BUILD seeds
# each target's UNITY_BUILD) and finished by vantari_precompile_headers() once they all exist.
#
# Unity builds compile each program's sources as one file: far fewer passes over the same
# system headers, at the price of a rebuild of the whole program for any change. The test run
# takes them for its test builds (normal, sanitizers, arm64), each made once from nothing. Static
# libraries keep one object per source (see vantari_keep_unity_sources_apart).
option(VANTARI_UNITY_BUILD "Compile the sources of each program together (unity build)" OFF)
if(VANTARI_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE 0)
    # GCC warns of a type from an anonymous namespace of an included file used by one with
    # linkage (a fixture and its TEST_F): in a unity build every source is an included file.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
endif()

# The tests' own code (not the support beside them, which benchmarks use too) optimized less
# than the code under test, which keeps the build's level in the libraries the tests link: at
# -O1 it compiles in about two thirds of the time -O2 takes, at -O0 in about half of what -O1
# takes. The test run's normal and arm64 builds take -O1 (the arm64 tests run emulated, where
# slower code costs); its sanitizer builds, at -O1 throughout otherwise, take -O0.
set(VANTARI_TEST_CODE_OPTIMIZATION "" CACHE STRING
    "Optimization of the tests' own code: -O1, -O0, or empty for the build's own")
set_property(CACHE VANTARI_TEST_CODE_OPTIMIZATION PROPERTY STRINGS "" -O1 -O0)
if(NOT VANTARI_TEST_CODE_OPTIMIZATION MATCHES "^(-O1|-O0)?$")
    message(FATAL_ERROR "VANTARI_TEST_CODE_OPTIMIZATION is -O1, -O0 or empty, "
                        "not '${VANTARI_TEST_CODE_OPTIMIZATION}'")
endif()

# Precompiled GoogleTest and Qt headers: most of a test file's or a Qt file's compile is spent
# in them. One header is made per group of targets that can share it (see below).
option(VANTARI_PRECOMPILED_HEADERS "Precompile the GoogleTest and Qt headers" ON)

# A compile that includes a precompiled header is served by ccache only with these relaxations
# (the header is made in the same build, with a newer time than the sources).
if(VANTARI_PRECOMPILED_HEADERS)
    foreach(lang C CXX)
        if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache$")
            set(CMAKE_${lang}_COMPILER_LAUNCHER
                ${CMAKE_COMMAND} -E env
                "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
                ${CMAKE_${lang}_COMPILER_LAUNCHER})
        endif()
    endforeach()
endif()

# Every target made in DIR and the folders below it (the layering tests list src/'s this way).
function(vantari_targets_below dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        vantari_targets_below("${subdir}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every library whose compile requirements reach TARGET: the ones it links, and the ones they
# pass on to it.
function(_vantari_link_closure target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        # Imported targets (GTest::, Qt6::) are visible only in the folder that found them:
        # they are known here by name, which is all the choice below needs.
        if(NOT TARGET ${current})
            continue()
        endif()
        set(linked "")
        if(current STREQUAL target)
            get_target_property(linked ${current} LINK_LIBRARIES)
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(library IN LISTS linked interface)
            # $<LINK_ONLY:...> (a static library's private links) adds nothing to a compile.
            if(library AND NOT library MATCHES "^\\$<")
                list(APPEND queue ${library})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Gives the C++ targets of each kind a precompiled header: the Qt shell and what links it (Qt
# Widgets), the other Qt D-Bus targets, the GoogleTest programs. One target of a group makes the
# header and the others reuse it. GCC takes a header only where everything that reaches it is
# the same: the flags and definitions that linked libraries add, and every macro defined when it
# was made. So a group is the targets of one kind that link the same outside libraries (and
# project libraries that add flags of their own), the maker is one without definitions of its
# own, and a group of one target gets no header: making it would cost what it saves.
function(vantari_precompile_headers)
    if(NOT VANTARI_PRECOMPILED_HEADERS)
        return()
    endif()
    vantari_targets_below("${PROJECT_SOURCE_DIR}" targets)
    get_property(project_options DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY COMPILE_OPTIONS)
    set(std_headers <string> <vector> <memory> <functional> <chrono> <optional> <map>)
    set(qt_dbus_headers <QObject> <QString> <QTimer> <QVariantMap> <QDBusConnection>
                        <QDBusMessage> <QDBusVariant> ${std_headers})
    set(qt_widgets_headers <QApplication> <QMenu> <QAction> <QSystemTrayIcon> <QIcon>
                           ${qt_dbus_headers})
    set(gtest_headers <gtest/gtest.h> <gmock/gmock.h> <thread> ${std_headers})
    set(groups "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(options ${target} COMPILE_OPTIONS)
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.c$")
        # A header is made for one set of options: the tests' own code shares only with itself.
        set(signature "")
        if(VANTARI_TEST_CODE_OPTIMIZATION AND "${options}" STREQUAL "${project_options};${VANTARI_TEST_CODE_OPTIMIZATION}")
            set(signature test_code)
        elseif(NOT "${options}" STREQUAL "${project_options}")
            continue()
        endif()
        if(sources)  # the headers are C++ only
            continue()
        endif()
        _vantari_link_closure(${target} closure)
        foreach(library IN LISTS closure)
            if(library STREQUAL target)
                continue()
            elseif(library MATCHES "^GTest::")
                list(APPEND signature GTest)
            elseif(NOT TARGET ${library})
                list(APPEND signature ${library})
            else()
                get_target_property(definitions ${library} INTERFACE_COMPILE_DEFINITIONS)
                get_target_property(flags ${library} INTERFACE_COMPILE_OPTIONS)
                if(definitions OR flags)
                    list(APPEND signature ${library})
                endif()
            endif()
        endforeach()
        list(REMOVE_DUPLICATES signature)
        list(SORT signature)
        if(Qt6::Widgets IN_LIST closure OR vantari_app_qt IN_LIST closure)
            set(kind qt_widgets)
        elseif(Qt6::DBus IN_LIST closure AND NOT GTest IN_LIST signature)
            set(kind qt_dbus)
        elseif(GTest IN_LIST signature)
            set(kind gtest)
        else()
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "${kind};${signature}" group)
        if(NOT group IN_LIST groups)
            list(APPEND groups ${group})
            set(${group}_kind ${kind})
            set(${group}_members "")
        endif()
        list(APPEND ${group}_members ${target})
    endforeach()
    foreach(group IN LISTS groups)
        list(LENGTH ${group}_members count)
        set(maker "")
        foreach(target IN LISTS ${group}_members)
            get_target_property(definitions ${target} COMPILE_DEFINITIONS)
            if(NOT definitions)
                set(maker ${target})
                break()
            endif()
        endforeach()
        if(count LESS 2 OR maker STREQUAL "")
            continue()
        endif()
        target_precompile_headers(${maker} PRIVATE ${${${group}_kind}_headers})
        _vantari_link_closure(${maker} maker_closure)
        foreach(target IN LISTS ${group}_members)
            # Reuse makes the target wait for the maker: never one the maker itself links.
            if(NOT target STREQUAL maker AND NOT target IN_LIST maker_closure)
                target_precompile_headers(${target} REUSE_FROM ${maker})
            endif()
        endforeach()
    endforeach()
endfunction()

# In a unity build, two sources of one target that define the same file-level name (a helper
# in an anonymous namespace, a static function, a constant, a type, a macro) cannot share a
# file. Such a source is compiled on its own instead. The names are found by the project's
# layout: definitions start in the first column (clang-format, no namespace indentation);
# qualified member definitions (Class::member) are not file-level names and are skipped.
function(_vantari_file_level_names source out)
    file(STRINGS "${source}" lines REGEX "^[A-Za-z_#]")
    set(names "")
    foreach(line IN LISTS lines)
        set(name "")
        if(line MATCHES "^(namespace|extern \"C\") ")
            continue()
        elseif(line MATCHES "^#define ([A-Za-z_][A-Za-z0-9_]*)")
            set(name ${CMAKE_MATCH_1})
        elseif(line MATCHES "^(struct|class|union|enum class|enum) ([A-Za-z_][A-Za-z0-9_]*)")
            set(name ${CMAKE_MATCH_2})
        elseif(line MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) =")
            set(name ${CMAKE_MATCH_1})
        elseif(line MATCHES "^[A-Za-z_][^=;(]*[ *&]([A-Za-z_][A-Za-z0-9_]*)\\(")
            set(name ${CMAKE_MATCH_1})
        elseif(line MATCHES "^[A-Za-z_][^=;({]*[ *&]([A-Za-z_][A-Za-z0-9_]*)(\\[[^]]*\\])? *[={]")
            set(name ${CMAKE_MATCH_1})
        endif()
        if(name AND NOT name MATCHES "^(main|namespace|return|operator)$")
            list(APPEND names ${name})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

function(vantari_keep_unity_sources_apart)
    if(NOT VANTARI_UNITY_BUILD)
        return()
    endif()
    vantari_targets_below("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(unity ${target} UNITY_BUILD)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        get_target_property(type ${target} TYPE)
        # A static library keeps one object per source: a program links only the objects it
        # needs, and one object for all would bring every source's needs along (a test of the
        # task queue would need pcsc-lite for the reader beside it).
        if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY)$")
            set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
            continue()
        endif()
        if(NOT unity OR NOT sources)
            continue()
        endif()
        set(seen "")
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.(cpp|cc|cxx)$" OR source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
            if(NOT EXISTS "${path}")  # generated at build time
                continue()
            endif()
            _vantari_file_level_names("${path}" names)
            set(clash FALSE)
            foreach(name IN LISTS names)
                if(name IN_LIST seen)
                    set(clash TRUE)
                    break()
                endif()
            endforeach()
            if(clash)
                set_source_files_properties("${path}" TARGET_DIRECTORY ${target}
                                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            else()
                list(APPEND seen ${names})
            endif()
        endforeach()
    endforeach()
endfunction()

# The check that each core header compiles on its own is the same in every build: a build
# that exists for its sanitizer or its architecture can leave it to the normal build.
option(VANTARI_CHECK_CORE_HEADERS "Compile each core header on its own" ON)
function(vantari_apply_header_check_choice)
    if(NOT VANTARI_CHECK_CORE_HEADERS AND TARGET vantari_core_header_check)
        set_target_properties(vantari_core_header_check PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
endfunction()
