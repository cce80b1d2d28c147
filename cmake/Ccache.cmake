# Use ccache when it is installed. The base directory is the source tree, so that
# a build of a fresh clone in another folder hits the same cache entries.
find_program(PLIMSY_CCACHE ccache)
if(PLIMSY_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${PLIMSY_CCACHE}
      CACHE STRING "")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${PLIMSY_CCACHE}
      CACHE STRING "")
endif()
