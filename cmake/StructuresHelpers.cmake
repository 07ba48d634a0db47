# structures_add_library(NAME SOURCES... [LIBRARIES...])
# A small static library for one module; its folder is the include root,
# so users write #include "words/word_list.h".
function(structures_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ARG_LIBRARIES)
        target_link_libraries(${name} PUBLIC ${ARG_LIBRARIES})
    endif()
endfunction()

# structures_add_program(NAME SOURCES... LIBRARIES...)
function(structures_add_program name)
    if(STRUCTURES_WEB)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY STRUCTURES_PROGRAMS ${name})
endfunction()

# How long one test may take, in seconds. The test binary's main stops a test
# still running then, naming it; ctest's own timeout, a little later, is only
# the backstop for a binary that cannot stop itself. Measured on 16 cores:
# - unit and program tests: at most 1 s, 5.4 s under the sanitizers;
# - the sweeps, which run a program or an operation once per allocation or
#   once per read, and the ten-megabyte inputs: at most 1 s, 7 s under the
#   sanitizers; the AVL tree's million mixed operations checked against a
#   multiset, timed as they are: 2 s, 14 s under the sanitizers;
# - the million-node soaks (the build without sanitizers only): at most 4 s;
# - wordtally on a hundred megabytes: 12 s.
# Each is given about four times its time on a loaded two-core machine, and a
# margin above that. Under memcheck (STRUCTURES_MEMCHECK=1 at test time) each
# is ten times longer: there the slowest tests, the sweeps of reads, take up
# to 80 s on a loaded machine, and any test not a sweep at most 3 s.
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
    set(STRUCTURES_TEST_SECONDS 30)
    set(STRUCTURES_SWEEP_SECONDS 60)
else()
    set(STRUCTURES_TEST_SECONDS 10)
    set(STRUCTURES_SWEEP_SECONDS 20)
endif()
set(STRUCTURES_SOAK_SECONDS 30)
set(STRUCTURES_BIG_SOAK_SECONDS 120)
set(STRUCTURES_BIG_SOAKS "*Soak.WordtallyCountsAHundredMegabytes")
set(STRUCTURES_SOAKS "*Soak.*")
set(STRUCTURES_SWEEPS
    "*UnderFaults.*:*ReadError.*:*BadInput.*/TenMegabyte*:*.MillionMixedOperationsMatchAMultiset")

# structures_register_tests(TARGET SUFFIX FILTER SECONDS)
# Registers the tests of a GoogleTest binary that FILTER selects, each with
# SECONDS to run (the binary's main reads it) and ctest's timeout a little
# above; under memcheck an include file run by ctest makes the timeout ten
# times longer.
function(structures_register_tests target suffix filter seconds)
    math(EXPR timeout "${seconds} + 30")
    math(EXPR memcheck_timeout "${seconds} * 10 + 60")
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        TEST_FILTER "${filter}"
        TEST_LIST ${target}${suffix}_TESTS
        PROPERTIES TIMEOUT ${timeout} ENVIRONMENT STRUCTURES_TEST_SECONDS=${seconds})
    set(scale ${CMAKE_CURRENT_BINARY_DIR}/${target}${suffix}_memcheck_timeouts.cmake)
    file(WRITE ${scale}
        "if(\"\$ENV{STRUCTURES_MEMCHECK}\" STREQUAL \"1\")\n"
        "    foreach(test IN LISTS ${target}${suffix}_TESTS)\n"
        "        set_tests_properties(\"\${test}\" PROPERTIES TIMEOUT ${memcheck_timeout})\n"
        "    endforeach()\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${scale})
endfunction()

# structures_add_test(NAME SOURCES... [LIBRARIES...] [PROGRAMS...])
# One GoogleTest binary, registered test by test with CTest. PROGRAMS names
# the executables that its program tests run: they are built first. Its
# soaks and sweeps get the longer times above.
function(structures_add_test name)
    if(NOT STRUCTURES_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;PROGRAMS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} testsupport testsupport_main)
    if(ARG_PROGRAMS)
        add_dependencies(${name} ${ARG_PROGRAMS} fail_new_preload)
    endif()
    structures_register_tests(${name} _big_soak "${STRUCTURES_BIG_SOAKS}"
        ${STRUCTURES_BIG_SOAK_SECONDS})
    structures_register_tests(${name} _soak "${STRUCTURES_SOAKS}-${STRUCTURES_BIG_SOAKS}"
        ${STRUCTURES_SOAK_SECONDS})
    structures_register_tests(${name} _sweep "${STRUCTURES_SWEEPS}" ${STRUCTURES_SWEEP_SECONDS})
    structures_register_tests(${name} "" "-${STRUCTURES_SOAKS}:${STRUCTURES_SWEEPS}"
        ${STRUCTURES_TEST_SECONDS})
endfunction()
