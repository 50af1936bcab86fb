# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers, the POSIX-threads
# flavour (std::thread and the C++ runtime's locks need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZORLAN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZORLAN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZORLAN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZORLAN_MINGW}-windres)
# The libraries built for Windows by tools/windows-deps.sh, then the compilers' own.
set(ZORLAN_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix"
    CACHE PATH "Where tools/windows-deps.sh put the Windows libraries")
set(CMAKE_FIND_ROOT_PATH ${ZORLAN_WINDOWS_DEPS} /usr/${ZORLAN_MINGW})
# Libraries and headers from the Windows prefix only; programs (the build's own tools) from
# this machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
