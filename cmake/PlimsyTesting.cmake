# Helpers that let a source folder declare its library sources and its tests in one line each.
find_package(GTest REQUIRED)
include(GoogleTest)

# plimsy_add_sources(<library>): adds every .cpp of the calling folder to <library>.
function(plimsy_add_sources library)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(${library} PRIVATE ${sources})
endfunction()

# plimsy_add_tests(<name> [GUI] <libraries>...): one test executable from the folder's tests/*.cpp,
# linked with the given libraries and GoogleTest, each test registered with CTest.
# GUI tests are listed and run on a virtual X server of their own.
function(plimsy_add_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GUI" "" "")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  if(arg_GUI)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/with-xvfb)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "PLIMSY_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests")
endfunction()

# plimsy_add_benchmark(<name> <libraries>...): a Google Benchmark executable from bench/<name>.cpp.
function(plimsy_add_benchmark name)
  find_package(benchmark REQUIRED)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()

