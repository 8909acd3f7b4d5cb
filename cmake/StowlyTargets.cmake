# Helpers that give every target of the project the same settings.

set(STOWLY_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-copy)

# One precompiled header (the wx headers and the standard library) that every target reuses.
add_library(stowly_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(stowly_pch PRIVATE wx_flags)
target_compile_options(stowly_pch PRIVATE ${STOWLY_WARNINGS})
target_precompile_headers(stowly_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# Targets under tests/ are compiled without optimisation, on the tests' own precompiled header
# (tests/CMakeLists.txt).
function(stowly_apply_common target)
  target_compile_options(${target} PRIVATE ${STOWLY_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE wx_flags)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/tests/" under_tests)
  if(under_tests EQUAL 0)
    target_compile_options(${target} PRIVATE -O0)
    target_precompile_headers(${target} REUSE_FROM stowly_pch_tests)
  else()
    target_precompile_headers(${target} REUSE_FROM stowly_pch)
  endif()
endfunction()

# stowly_library(<name> [DEPS lib...] [PRIVATE_DEPS lib...])
# A static library of every .cpp file in the calling folder (not its sub-folders). DEPS are the
# libraries that its headers use (PUBLIC), PRIVATE_DEPS those that only its .cpp files use. Every
# target finds the headers from the source root (stowly_apply_common) and no library exports it;
# scripts/check-layering.py checks that each file includes only headers of its own library and of
# the libraries these lists reach.
function(stowly_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose code has not been written yet still gives a target to link.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  stowly_apply_common(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# stowly_test(<name> [GUI] [DEPS lib...])
# A GoogleTest program of every .cpp file in the calling folder. Each case of a GUI test runs on
# an X server of its own (scripts/with-display.sh), so that GUI cases run side by side as the
# others do.
function(stowly_test name)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  stowly_apply_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} stowly_testsupport GTest::gtest GTest::gmock)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE stowly_testmain_gui wx_gui)
  else()
    target_link_libraries(${name} PRIVATE stowly_testmain wx_base)
  endif()
  # A test that hangs fails after five minutes instead of holding the whole run.
  if(ARG_GUI)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/with-display.sh)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS gui TIMEOUT 300 DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 300 DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
