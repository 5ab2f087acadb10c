# The version set once by project(): the resource script and the About box read it from a
# generated header, scripts/package from version.txt in the build folder.
foreach(part IN ITEMS MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        set(TESSOLAN_VERSION_${part} 0)
    else()
        set(TESSOLAN_VERSION_${part} ${PROJECT_VERSION_${part}})
    endif()
endforeach()
set(TESSOLAN_VERSION_TEXT
    "${TESSOLAN_VERSION_MAJOR}.${TESSOLAN_VERSION_MINOR}.${TESSOLAN_VERSION_PATCH}.${TESSOLAN_VERSION_TWEAK}")

configure_file(${PROJECT_SOURCE_DIR}/resources/tessolan_version.h.in
               ${PROJECT_BINARY_DIR}/generated/tessolan_version.h @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/version.txt CONTENT "${PROJECT_VERSION}\n")

add_library(tessolan_version INTERFACE)
target_include_directories(tessolan_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
