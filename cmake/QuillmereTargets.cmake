# Helpers shared by every folder's CMakeLists.txt.

set(QUILLMERE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# quillmere_library(<name> SOURCES ... [DEPS ...])
# A static library of one src/ folder; its headers are included as "folder/file.h".
function(quillmere_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE ${QUILLMERE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# quillmere_unit_test(<name> SOURCES ... [DEPS ...] [LINUX_ONLY] [WINE_LAUNCHER <script>]
#                     [ENVIRONMENT <VAR=value> ...])
# One GoogleTest executable. On Linux every case is its own CTest entry; under Wine the
# executable is one entry (starting Wine per case would cost seconds each). WINE_LAUNCHER
# runs it through a script of its own instead of the plain Wine runner (a display, say).
# ENVIRONMENT is set for its cases on Linux, over the test preset's.
function(quillmere_unit_test name)
  cmake_parse_arguments(ARG "LINUX_ONLY" "WINE_LAUNCHER" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  if(ARG_LINUX_ONLY AND WIN32)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QUILLMERE_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(WIN32 AND ARG_WINE_LAUNCHER)
    add_test(NAME windows.${name} COMMAND ${ARG_WINE_LAUNCHER} $<TARGET_FILE:${name}>)
    set_tests_properties(windows.${name} PROPERTIES LABELS "unit;windows")
  elseif(WIN32)
    add_test(NAME windows.${name} COMMAND ${name})
    set_tests_properties(windows.${name} PROPERTIES LABELS "unit;windows")
  else()
    set(properties LABELS unit)
    if(ARG_ENVIRONMENT)
      list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    # NO_PRETTY_VALUES: a parameterised case's CTest name is its gtest name, not the name
    # followed by gtest's "# GetParam() = ..." remark.
    gtest_discover_tests(${name} TEST_PREFIX "${name}." PROPERTIES ${properties}
                         DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

# quillmere_gtk_host_program(<target>)
# A program that runs the GTK host: it is built beside the WebKitGTK module it loads (the
# build tree's top folder), and the module is built with it.
function(quillmere_gtk_host_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(${target} quillmere-webkitgtk)
endfunction()
