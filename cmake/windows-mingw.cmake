# Cross-builds for 64-bit Windows on Debian with MinGW-w64, for Qt itself and for the game.
#
# The compilers are the POSIX-threads flavour, which C++ threads need. Qt for Windows is
# looked for under HA_QT_WINDOWS (its install prefix); Qt's build-time tools (moc, uic, rcc)
# are the build machine's own Qt of the same version. Programs built here run under Wine,
# through cmake/wine-run.sh, wherever CMake or CTest runs one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from MinGW's root and Qt for Windows, never the build machine's;
# programs (the host tools) come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(HA_QT_WINDOWS "" CACHE PATH "Install prefix of Qt for Windows")
if(HA_QT_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH "${HA_QT_WINDOWS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt")
file(GLOB HA_HOST_QT_TOOLS /usr/lib/*/cmake/Qt6CoreTools)
cmake_path(GET HA_HOST_QT_TOOLS PARENT_PATH HA_HOST_QT_CMAKE)
set(QT_HOST_PATH_CMAKE_DIR "${HA_HOST_QT_CMAKE}" CACHE PATH "The build machine's Qt's CMake packages")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${HA_QT_WINDOWS})

# printf and its kin as the C standard has them (%zu, %lld), not the older Windows library's.
set(CMAKE_CXX_FLAGS_INIT -D__USE_MINGW_ANSI_STDIO=1)
