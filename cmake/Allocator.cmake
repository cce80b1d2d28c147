# Every program links the thread-caching allocator. The engine builds and frees expression
# nodes, list links and big-integer limbs by the million, and the C library's allocator spends
# up to half of an algebra profile on them (its fast bins are also consolidated on every
# larger request). The allocator replaces malloc and operator new for the whole process, so
# it must come first among the shared libraries: it is linked ahead of the objects and kept
# even where the linker drops unreferenced libraries. The sanitizer build keeps the
# sanitizers' own allocator, which finds the leaks and overruns.
if(NOT PLIMSY_SANITIZE)
  find_library(PLIMSY_TCMALLOC NAMES tcmalloc_minimal libtcmalloc_minimal.so.4 REQUIRED)
  add_link_options("LINKER:--push-state,--no-as-needed" "${PLIMSY_TCMALLOC}" "LINKER:--pop-state")
endif()
