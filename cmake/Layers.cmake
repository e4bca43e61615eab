# tobrix_add_layer(<target> <directory> [PUBLIC <dependency>...] [PRIVATE <dependency>...])
#
# A layer is a directory: a static library of every source below it.
function(tobrix_add_layer target directory)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${directory}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} ${ARGN})
endfunction()

# tobrix_add_tests(<target> <directory> <dependency>...)
#
# One test program of every source below the directory; CTest sees its cases one by one.
function(tobrix_add_tests target directory)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${directory}/*.cpp")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${target})
endfunction()
