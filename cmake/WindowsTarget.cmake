# The oldest Windows the program supports is Windows 7: the headers hide every API newer
# than that, and the PE header names the same version, so an older system refuses the
# program at once instead of failing on a missing entry point.
if(WIN32)
    add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)
    if(MINGW)
        add_link_options(LINKER:--major-os-version,6,--minor-os-version,1,--major-subsystem-version,6,--minor-subsystem-version,1)
    endif()
endif()
