# Cross-compiles the 32-bit Windows build with MinGW-w64's i686 compilers. These machines
# cannot run 32-bit code, so nothing runs it.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGwToolchain.cmake)
