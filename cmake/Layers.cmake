# tobrix_add_layer(<target> <directory> [PUBLIC <dependency>...] [PRIVATE <dependency>...])
#
# A layer is a directory: a static library of every source below it.
function(tobrix_add_layer target directory)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${directory}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} ${ARGN})
endfunction()

# The tests that cannot make their check under sanitizers, which tests/not_under_sanitizers.txt
# names, as a filter that leaves them out of a build with sanitizers: there CTest never sees them.
set(_tobrix_not_under_sanitizers "${PROJECT_SOURCE_DIR}/tests/not_under_sanitizers.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${_tobrix_not_under_sanitizers}")
set(TOBRIX_TEST_FILTER "")
if(TOBRIX_SANITIZERS)
  file(STRINGS "${_tobrix_not_under_sanitizers}" _tobrix_lines REGEX "^[^# \t]")
  list(TRANSFORM _tobrix_lines REPLACE "[ \t].*" "")
  list(JOIN _tobrix_lines ":" _tobrix_names)
  set(TOBRIX_TEST_FILTER "-${_tobrix_names}")
endif()

# tobrix_add_tests(<target> <directory> <dependency>...)
#
# One test program of every source below the directory; CTest sees its cases one by one, but for
# those that the build's sanitizers keep from their check.
function(tobrix_add_tests target directory)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${directory}/*.cpp")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "${TOBRIX_TEST_FILTER}"
    PROPERTIES LABELS ${target})
endfunction()
