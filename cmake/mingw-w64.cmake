# Cross-compiles the Windows build with MinGW-w64 and runs the built programs under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/MinGwToolchain.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
