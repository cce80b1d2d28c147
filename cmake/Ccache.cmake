# Use ccache when it is installed. The base directory is the source tree, so that
# a build of a fresh clone in another folder hits the same cache entries. The sloppiness lets
# ccache cache the sources compiled with a precompiled header (the sanitizer build's tests).
# The cap keeps the cache from filling the disk the builds (CI's among them) share.
find_program(PLIMSY_CCACHE ccache)
if(PLIMSY_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_MAXSIZE=10G ${PLIMSY_CCACHE}
      CACHE STRING "")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_MAXSIZE=10G ${PLIMSY_CCACHE}
      CACHE STRING "")
endif()
