# The version set once by project(): the resource script and the About box read it from a
# generated header, scripts/package from version.txt in the build folder. The same header
# and commit.txt name the commit built and its time: from git in a clone, and from
# packaging/source-commit.txt in a source archive, where git archive has filled it in.
foreach(part IN ITEMS MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        set(TESSOLAN_VERSION_${part} 0)
    else()
        set(TESSOLAN_VERSION_${part} ${PROJECT_VERSION_${part}})
    endif()
endforeach()
set(TESSOLAN_VERSION_TEXT
    "${TESSOLAN_VERSION_MAJOR}.${TESSOLAN_VERSION_MINOR}.${TESSOLAN_VERSION_PATCH}.${TESSOLAN_VERSION_TWEAK}")

file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/source-commit.txt TESSOLAN_SOURCE_COMMIT LIMIT_COUNT 1)
if(NOT TESSOLAN_SOURCE_COMMIT MATCHES "^[0-9a-f]+ [0-9]+$")
    execute_process(COMMAND git log -1 --format=%H\ %ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE TESSOLAN_SOURCE_COMMIT
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    execute_process(COMMAND git rev-parse --absolute-git-dir
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_dir
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    # A new commit or checkout moves HEAD's log, which configures the build again.
    if(EXISTS "${git_dir}/logs/HEAD")
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
    endif()
endif()
if(TESSOLAN_SOURCE_COMMIT MATCHES "^([0-9a-f]+) ([0-9]+)$")
    set(TESSOLAN_COMMIT ${CMAKE_MATCH_1})
    set(TESSOLAN_COMMIT_TIME ${CMAKE_MATCH_2})
else()
    set(TESSOLAN_COMMIT unknown)
    set(TESSOLAN_COMMIT_TIME "")
endif()

configure_file(${PROJECT_SOURCE_DIR}/resources/tessolan_version.h.in
               ${PROJECT_BINARY_DIR}/generated/tessolan_version.h @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/version.txt CONTENT "${PROJECT_VERSION}\n")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/commit.txt CONTENT "${TESSOLAN_COMMIT} ${TESSOLAN_COMMIT_TIME}\n")

add_library(tessolan_version INTERFACE)
target_include_directories(tessolan_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
