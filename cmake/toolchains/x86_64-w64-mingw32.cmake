# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers, the
# POSIX-threads flavour (std::thread and std::mutex, which Qt needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVALEN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVALEN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVALEN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVALEN_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW tree and from the prefixes named
# on the command line (the Windows Qt); programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ORVALEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and build-time tools of this build run under Wine.
find_program(ORVALEN_WINE NAMES wine wine64)
if(ORVALEN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVALEN_WINE})
endif()
