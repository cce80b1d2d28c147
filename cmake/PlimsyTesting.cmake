# Helpers that let a source folder declare its library sources and its tests in one line each.
find_package(GTest REQUIRED)
include(GoogleTest)
set(PLIMSY_TEST_SHARDS 4 CACHE STRING "Processes per test program, on eight cores")
# Shards pay only while there are cores to run them side by side, and each costs a start of its
# own (an instrumented program's start and leak check, and for the toolkit's programs a virtual
# X server: about 1.3 s of CPU each). The counts above are for eight cores; a machine with fewer
# (CI has two) runs fewer, longer shards of the same tests.
if(NOT DEFINED PLIMSY_TEST_CORES)
  execute_process(COMMAND nproc OUTPUT_VARIABLE PLIMSY_TEST_CORES OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT PLIMSY_TEST_CORES MATCHES "^[0-9]+$" OR PLIMSY_TEST_CORES GREATER 8)
  set(PLIMSY_TEST_CORES 8)
endif()
set(PLIMSY_TEST_UNITY_BATCH 32 CACHE STRING "Test files compiled together")
# CTest hands out the machine's cores as a resource (scripts/test gives it one slot of "cores" per
# core): an entry that keeps a core busy takes one, one whose tests wait on another program far
# more than they compute (the walks through the real program) takes none, so that such entries
# run beside a full set of busy ones, filling the time the waits leave a core idle. CTest's own
# --parallel then only bounds the processes. Run without that resource file (a bare ctest), the
# entries are bounded by --parallel alone.
set(PLIMSY_TEST_CORE_GROUP "cores:1")
# plimsy_test_keeps_a_core(<test>...): the entries, added by add_test, take a core.
function(plimsy_test_keeps_a_core)
  set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS ${PLIMSY_TEST_CORE_GROUP})
endfunction()
# Where each test shard writes its GoogleTest results, which scripts/test sums up.
set(PLIMSY_TEST_RESULTS ${CMAKE_BINARY_DIR}/test-results)

# plimsy_add_sources(<library>): adds every .cpp of the calling folder to <library>.
function(plimsy_add_sources library)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(${library} PRIVATE ${sources})
endfunction()

# plimsy_add_tests(<name> [GUI] [WAITS] [ENVIRONMENT var=value] [MAIN <library>] [SHARDS <count>]
#                  [LIBRARIES] <libraries>...):
# one test executable from the folder's tests/*.cpp, linked with the given libraries and
# GoogleTest, each test registered with CTest. MAIN names a library that brings its own main()
# in place of GoogleTest's (the engine's tests start the engine first). GUI tests are listed and run on a virtual X server of
# their own. The tests find their data folder through the PLIMSY_TEST_DATA definition. SHARDS
# gives a program whose tests run long under the sanitizers more shards than PLIMSY_TEST_SHARDS,
# so that no shard runs for more than about half a minute there; the count is kept in the
# target's PLIMSY_TEST_SHARDS property for a folder that adds to its shards' properties. WAITS
# marks a program whose tests wait on another program far more than they compute: its shards
# take no core of their own. Their count stays the cores' share: four walk shards on two cores,
# each driving its own instrumented program beside a busy test, kept those programs so short of
# the processor that walks ran out of their waits.
function(plimsy_add_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GUI;WAITS" "ENVIRONMENT;MAIN;SHARDS" "LIBRARIES")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  add_executable(${name} ${sources})
  if(arg_MAIN)
    set(main ${arg_MAIN})
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} ${arg_LIBRARIES} ${main} GTest::gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE PLIMSY_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests")
  set_target_properties(${name} PROPERTIES PLIMSY_TEST_PROGRAM ON)
  # Test files compiled as one share the parse of their headers and, above all, the code of
  # every inline function and template they use, which an unoptimised compile emits once per
  # compile: most of a folder's tests make one compile, in both configurations. So that their
  # helpers cannot meet, each test file keeps everything after its includes in a namespace of
  # its own, named file_<file name>.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PLIMSY_TEST_UNITY_BATCH})
  # A program of three compiles or more has its outside headers parsed once instead of once
  # per compile; only the outside headers, so a change to the program's own headers does not
  # rebuild the precompiled one. Below that, precompiling costs more than it saves.
  list(LENGTH sources files)
  math(EXPR compiles "(${files} + ${PLIMSY_TEST_UNITY_BATCH} - 1) / ${PLIMSY_TEST_UNITY_BATCH}")
  if(compiles GREATER_EQUAL 3)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <cmath> <functional> <limits> <memory>)
  endif()
  if(arg_GUI)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/with-xvfb)
  endif()
  # A test program takes a while to start (an instrumented one most of a second, a GUI one
  # several, with its virtual X server), so one process per test would cost more than the
  # tests. CTest runs each program in a few shards of GoogleTest's own instead, in both
  # configurations: every test still runs, in parallel, and a failure shows its test's name in
  # the shard's output. Each shard writes its results where scripts/test counts them.
  # Under the sanitizers: the address sanitizer records the call stack of every allocation and
  # release, for the report of a fault on that memory; the document's tests allocate by the
  # million and spent a third of their time on those stacks at the default 30 frames. Ten
  # frames still lead from the allocator into the program's code, for a tenth to a fifth less
  # run time. Freed memory waits in a quarantine before it is reused, so that a use after free
  # finds it still poisoned; at the default 256 MB a long test keeps touching fresh pages, each
  # a page fault. 64 MB still holds every block a test frees within many thousands of
  # allocations.
  set(shards ${PLIMSY_TEST_SHARDS})
  if(arg_SHARDS)
    set(shards ${arg_SHARDS})
  endif()
  set(declared ${shards})
  math(EXPR shards "(${shards} * ${PLIMSY_TEST_CORES} + 7) / 8")
  set_target_properties(${name} PROPERTIES PLIMSY_TEST_SHARDS ${shards})
  set(sanitizer_options)
  if(PLIMSY_SANITIZE)
    set(sanitizer_options ASAN_OPTIONS=malloc_context_size=10:quarantine_size_mb=64)
  endif()
  foreach(shard RANGE 1 ${shards})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}.${shard} COMMAND ${name})
    set_property(TEST ${name}.${shard} PROPERTY ENVIRONMENT
                 GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index}
                 GTEST_OUTPUT=xml:${PLIMSY_TEST_RESULTS}/${name}.${shard}.xml
                 ${sanitizer_options} ${arg_ENVIRONMENT})
    # The programs declared with more shards run longest: CTest starts them first, so that
    # the run does not end on one long shard while the other cores wait.
    set_property(TEST ${name}.${shard} PROPERTY COST ${declared})
    if(NOT arg_WAITS)
      plimsy_test_keeps_a_core(${name}.${shard})
    endif()
  endforeach()
endfunction()

# plimsy_add_benchmark(<name> <libraries>...): a Google Benchmark executable from bench/<name>.cpp.
function(plimsy_add_benchmark name)
  find_package(benchmark REQUIRED)
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  if(PLIMSY_SANITIZE)
    # Under the sanitizers a benchmark measures nothing and is built only on request. Its own
    # source is then compiled plainly, without instrumentation, optimisation or debug
    # information; the link still checks it against the instrumented libraries.
    get_target_property(options ${name} COMPILE_OPTIONS)
    list(FILTER options EXCLUDE REGEX "^-fsanitize|^-fno-sanitize")
    set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "${options};-O0;-g0")
  else()
    # Each benchmark links the whole program's libraries, and their debug information made a
    # benchmark's file about 130 MB: the benchmarks alone took 19 GB of a newcomer's first build.
    # Stripped of it once linked, they take a fraction of that; the symbols stay, so a profiler
    # still names every function (the linker's own --strip-debug, with mold, dropped the symbol
    # table as well). The libraries and the program keep their debug information.
    add_custom_command(TARGET ${name} POST_BUILD COMMAND ${CMAKE_OBJCOPY} --strip-debug $<TARGET_FILE:${name}>
                       VERBATIM)
  endif()
endfunction()

# plimsy_ci_form(<folder>): the build shaped for compile time, in both configurations: the
# sanitizer configuration is the one CI runs cold on two cores, the plain one the one a newcomer
# builds first. Walks every target under <folder>, so a folder added later is
# treated the same way.
# - The programs' own sources (test bodies, fuzz entries, mains) are compiled without
#   optimisation and without debug information: compile time dominates their cost (nearly all
#   of it generating the instrumented code), while the time the tests spend runs in the
#   libraries, which keep theirs. A sanitizer's report still names a test body's frame by its
#   function, the test's name; the frames with file and line are the libraries', where the
#   faults it finds lie. Like the libraries (CMakeLists.txt), they go without the null and
#   alignment checks of the undefined-behaviour sanitizer, which, put on every member call and
#   reference binding of a test body, were half of a test program's instrumented code and a
#   quarter of its compile time; a null pointer that a test body follows is still reported, as
#   the address sanitizer's SEGV with its stack.
# - A library's sources are compiled a batch at a time, as one file each batch, so that the
#   headers they share are parsed once per batch rather than once per source. Names local to a
#   file (in an anonymous namespace, static, or macros) are therefore unique within their library;
#   a source that cannot share a batch says why where it sets SKIP_UNITY_BUILD_INCLUSION.
# - The outside headers a library leans on are precompiled once per library: the standard
#   library's, and the toolkit's and the XML parser's where the library uses them. The
#   program's own headers stay out, so editing one does not rebuild the precompiled header.
set(PLIMSY_LIBRARY_UNITY_BATCH 16 CACHE STRING "Library sources compiled together (0: each alone)")
option(PLIMSY_PRECOMPILE_OUTSIDE "Precompile the outside headers of the libraries (and the toolkit's for its tests)" ON)
set(PLIMSY_PCH_STANDARD <algorithm> <array> <atomic> <charconv> <cmath> <cstdint> <functional>
    <limits> <map> <memory> <mutex> <numbers> <optional> <set> <string> <unordered_map>
    <unordered_set> <utility> <vector>)
set(PLIMSY_PCH_TOOLKIT <wx/wx.h> <wx/config.h> <wx/docview.h> <wx/filename.h>)
set(PLIMSY_PCH_XML <xercesc/dom/DOM.hpp> <xercesc/util/PlatformUtils.hpp> <xercesc/util/XMLString.hpp>
    <wx/string.h>)

# plimsy_links_to(<target> <library> <result>): whether <target> links <library>, directly or
# through the libraries it links.
function(plimsy_links_to target library result)
  set(found FALSE)
  set(pending ${target})
  set(seen)
  while(pending AND NOT found)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(linked ${direct} ${interface})
      if(linked STREQUAL library)
        set(found TRUE)
      elseif(linked AND NOT linked MATCHES "NOTFOUND$")
        list(APPEND pending ${linked})
      endif()
    endforeach()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# plimsy_compile_tests_with_clang(<target>): an unoptimised test program compiled by clang when
# the program itself is built by gcc. Unoptimised, clang compiles a test batch three to four
# times faster than gcc (a batch of the view's tests: 15 s of CPU against 50 to 65 s), and the
# test bodies are most of a plain build's compiles; the libraries they link stay gcc's, optimised,
# and both compilers share the one standard library. PLIMSY_TESTS_WITH_CLANG=OFF keeps gcc.
find_program(PLIMSY_CLANGXX NAMES clang++)
option(PLIMSY_TESTS_WITH_CLANG "Compile the plain build's test programs with clang when the program is built with gcc" ON)
function(plimsy_compile_tests_with_clang target)
  if(NOT PLIMSY_TESTS_WITH_CLANG OR NOT PLIMSY_CLANGXX OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(NOT launcher)
    set(launcher)
  endif()
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
    "${PROJECT_SOURCE_DIR}/cmake/compile-with;${PLIMSY_CLANGXX};${CMAKE_CXX_COMPILER};${launcher}")
  # The engine's classes free their blocks by size, which clang calls only when told to.
  target_compile_options(${target} PRIVATE -fsized-deallocation)
endfunction()

function(plimsy_ci_form folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL EXECUTABLE)
      # In the plain build only the test programs: the program itself and the benchmarks keep
      # their optimisation.
      get_target_property(test_program ${target} PLIMSY_TEST_PROGRAM)
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(PLIMSY_SANITIZE AND "-fno-sanitize=all" IN_LIST options)
        # A program the sanitizers leave out (the walks, which drive the instrumented program
        # from outside) keeps its own options.
      elseif(PLIMSY_SANITIZE)
        target_compile_options(${target} PRIVATE -O0 -g0)
      elseif(test_program)
        target_compile_options(${target} PRIVATE -O0 -g0)
        plimsy_compile_tests_with_clang(${target})
      endif()
      # A test program that has a precompiled header and draws through the toolkit gets the
      # toolkit's headers in it as well.
      get_target_property(precompiled ${target} PRECOMPILE_HEADERS)
      if(precompiled AND PLIMSY_PRECOMPILE_OUTSIDE)
        plimsy_links_to(${target} plimsy_wx uses_toolkit)
        if(uses_toolkit)
          target_precompile_headers(${target} PRIVATE ${PLIMSY_PCH_TOOLKIT})
        endif()
      endif()
    elseif(type STREQUAL STATIC_LIBRARY)
      # Under the sanitizers only the engine's and the document's libraries are optimised: the
      # tests spend their time in the exact algebra and the document's model, and in the
      # layers above mostly in the toolkit's and the system's libraries. Unoptimised, those
      # layers compiled in less than half the time (373 s of CPU at -Og, 159 s at -O0, two
      # compiles at a time on two cores) while their tests took 40 s of CPU more; the document
      # at -O0 saved 121 s of compiling and cost its tests more than that. A library the
      # sanitizers leave out (the walks' harness) keeps its own options.
      get_target_property(source_dir ${target} SOURCE_DIR)
      get_target_property(options ${target} COMPILE_OPTIONS)
      if(PLIMSY_SANITIZE AND NOT source_dir MATCHES "^${PROJECT_SOURCE_DIR}/(engine|document)(/|$)" AND
         NOT "-fno-sanitize=all" IN_LIST options)
        target_compile_options(${target} PRIVATE -O0)
      endif()
      if(PLIMSY_LIBRARY_UNITY_BATCH GREATER 1)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PLIMSY_LIBRARY_UNITY_BATCH})
      endif()
      # Precompiling costs about one more compile, so a library of one or two compiles does
      # without.
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.(cpp|cxx|cc)$")
      list(LENGTH sources compiles)
      if(PLIMSY_LIBRARY_UNITY_BATCH GREATER 1)
        math(EXPR compiles "(${compiles} + ${PLIMSY_LIBRARY_UNITY_BATCH} - 1) / ${PLIMSY_LIBRARY_UNITY_BATCH}")
      endif()
      if(NOT PLIMSY_PRECOMPILE_OUTSIDE OR compiles LESS 3)
        continue()
      endif()
      set(headers ${PLIMSY_PCH_STANDARD})
      plimsy_links_to(${target} XercesC::XercesC uses_xml)
      plimsy_links_to(${target} plimsy_wx uses_toolkit)
      if(uses_toolkit)
        list(APPEND headers ${PLIMSY_PCH_TOOLKIT})
      elseif(uses_xml)
        list(APPEND headers ${PLIMSY_PCH_XML})
      endif()
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${folders})
    plimsy_ci_form(${subfolder})
  endforeach()
endfunction()


# plimsy_add_fuzz(<target> <corpus folder> [FOLDER <source folder>] <libraries>...): a fuzz
# target from <source folder>/<target>.cpp (by default the calling folder's tests/fuzz), which
# also sees the calling folder's tests/ headers. With a compiler that has libFuzzer it is a
# fuzzer; otherwise the one replay driver (cmake/FuzzReplayMain.cpp) runs the inputs it is
# given. CTest replays the seed corpus once either way, as FuzzCorpus.<target>.
function(plimsy_add_fuzz target corpus)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "FOLDER" "")
  if(NOT DEFINED PLIMSY_FUZZ_HAS_LIBFUZZER)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
    check_cxx_source_compiles([=[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]=] PLIMSY_FUZZ_HAS_LIBFUZZER)
  endif()
  if(arg_FOLDER)
    set(folder ${arg_FOLDER})
  else()
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz)
  endif()
  set(source ${folder}/${target}.cpp)
  if(PLIMSY_FUZZ_HAS_LIBFUZZER)
    add_executable(${target} ${source})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${source} ${PROJECT_SOURCE_DIR}/cmake/FuzzReplayMain.cpp)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  add_test(NAME FuzzCorpus.${target} COMMAND ${target} -runs=0 ${corpus})
  plimsy_test_keeps_a_core(FuzzCorpus.${target})
endfunction()
