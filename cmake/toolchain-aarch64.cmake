# Cross build for arm64 (aarch64) Linux on an x86-64 Debian host: the host's
# aarch64-linux-gnu-g++ and CMake, a Debian arm64 root file system as the sysroot (its -dev
# libraries), the host's Qt 6 build tools (moc, rcc; the same Qt version as the root's), and
# test programs run inside that root under qemu-user. scripts/test-arm64 and
# scripts/package --arch arm64 make the root and pass it:
#
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake \
#         -DVANTARI_SYSROOT=/var/cache/vantari-arm64-dev-root-...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT VANTARI_SYSROOT AND DEFINED ENV{VANTARI_SYSROOT})
    set(VANTARI_SYSROOT "$ENV{VANTARI_SYSROOT}")
endif()
if(NOT VANTARI_SYSROOT OR NOT EXISTS "${VANTARI_SYSROOT}/usr/lib/aarch64-linux-gnu")
    message(FATAL_ERROR "VANTARI_SYSROOT must name a Debian arm64 root (scripts/test-arm64 makes one)")
endif()
# try_compile projects read this file again; they need the root too.
set(ENV{VANTARI_SYSROOT} "${VANTARI_SYSROOT}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTARI_SYSROOT)

set(CMAKE_SYSROOT "${VANTARI_SYSROOT}")
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries, headers and CMake packages from the root; build programs (moc, rcc, pkg-config)
# from the host.
set(CMAKE_FIND_ROOT_PATH "${VANTARI_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${VANTARI_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${VANTARI_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${VANTARI_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(QT_HOST_PATH /usr)
# Debian's arm64 Qt is a native build, so its CMake files name its own arm64 moc, rcc and uic.
# Take the tool packages from the host's Qt instead (the same version, see above).
file(GLOB _vantari_host_qt_tools LIST_DIRECTORIES true "/usr/lib/*-linux-gnu/cmake/Qt6*Tools")
foreach(_dir IN LISTS _vantari_host_qt_tools)
    get_filename_component(_name "${_dir}" NAME)
    set(${_name}_DIR "${_dir}" CACHE PATH "The host's Qt tools for the cross build")
endforeach()

# Test programs (and gtest_discover_tests at build time) run inside the root, in the same
# directory: the work tree is mounted there at its own path.
get_filename_component(_vantari_repo "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_vantari_repo}/scripts/lib/run-in-root;${VANTARI_SYSROOT}")
