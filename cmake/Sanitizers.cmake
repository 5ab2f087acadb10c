# Instrumented builds. Sanitizer flags must reach every object linked into a program, so
# they are set for the whole tree rather than per target; a normal build adds nothing.
option(TESSOLAN_SANITIZE "Build everything with AddressSanitizer, UndefinedBehaviorSanitizer and libstdc++ assertions" OFF)
option(TESSOLAN_FUZZ "Also build the libFuzzer targets in fuzz/ (clang only; implies TESSOLAN_SANITIZE)" OFF)

if(TESSOLAN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TESSOLAN_FUZZ needs clang++ (libFuzzer); configure with the fuzz preset")
endif()

if(TESSOLAN_SANITIZE OR TESSOLAN_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(_GLIBCXX_ASSERTIONS TESSOLAN_CHECKED_BOARDS)
endif()

if(TESSOLAN_FUZZ)
    # Coverage feedback for libFuzzer in every library; only the fuzz targets link its main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
