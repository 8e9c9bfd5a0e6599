# Compiler settings shared by every target of the project.
add_library(quorvex_options INTERFACE)
target_compile_options(quorvex_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(quorvex_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(QUORVEX_WARNINGS_AS_ERRORS)
    target_compile_options(quorvex_options INTERFACE -Werror)
endif()
if(QUORVEX_SANITIZE)
    target_compile_options(quorvex_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quorvex_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUORVEX_FUZZ)
    # Coverage for libFuzzer in every library; the fuzz targets add libFuzzer's own main.
    target_compile_options(quorvex_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quorvex_options INTERFACE -fsanitize=address,undefined)
endif()

# quorvex_add_library(<folder> SOURCES ... DEPENDS ...)
function(quorvex_add_library folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    set(target quorvex_${folder})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC quorvex_options ${ARG_DEPENDS})
endfunction()

# quorvex_add_test(<name> SOURCES ... DEPENDS ... [LABELS ...])
# One QtTest executable per test file, registered with CTest.
function(quorvex_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quorvex_options quorvex_testsupport Qt6::Test ${ARG_DEPENDS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        LABELS "${ARG_LABELS}")
endfunction()
