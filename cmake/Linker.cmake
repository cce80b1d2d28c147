# The linker. Every test program links the instrumented libraries whole, and the system's
# default linker spends most of the build's link time reading and writing their debug
# information; mold, or else lld, links the same objects several times faster. The first that
# the compiler can drive is taken, in every configuration; PLIMSY_LINKER names one instead
# ("default" keeps the toolchain's own).
include(CheckLinkerFlag)
set(PLIMSY_LINKER "" CACHE STRING "Linker the compiler drives (mold, lld, gold, default); empty: the fastest installed")
if(PLIMSY_LINKER STREQUAL "")
  set(candidates mold lld)
elseif(PLIMSY_LINKER STREQUAL "default")
  set(candidates)
else()
  set(candidates ${PLIMSY_LINKER})
endif()
foreach(linker ${candidates})
  check_linker_flag(CXX -fuse-ld=${linker} PLIMSY_LINKER_${linker}_WORKS)
  if(PLIMSY_LINKER_${linker}_WORKS)
    add_link_options(-fuse-ld=${linker})
    # mold otherwise finishes its work in a detached child, whose time no parent is charged
    # with: scripts/ci-time's CPU seconds would leave the links out.
    if(linker STREQUAL mold)
      add_link_options(LINKER:--no-fork)
    endif()
    message(STATUS "Linking with ${linker}")
    break()
  elseif(PLIMSY_LINKER STREQUAL linker)
    message(FATAL_ERROR "PLIMSY_LINKER is ${linker}, but the compiler cannot link with it")
  endif()
endforeach()
