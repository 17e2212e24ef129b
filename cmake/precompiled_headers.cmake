# Precompiled headers: most of the time spent compiling one of the project's
# files goes into reading the standard, Boost and test framework headers it
# includes, so these are read once per build instead.
#
# ZANTO_PCH switches them on. By default it is on, except with a compiler
# launcher such as ccache: unless set up for it, ccache does not store files
# compiled against a precompiled header, and a warm cache is quicker still.
include_guard(GLOBAL)

if(NOT DEFINED ZANTO_PCH)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(ZANTO_PCH OFF)
  else()
    set(ZANTO_PCH ON)
  endif()
endif()
set(ZANTO_PCH ${ZANTO_PCH} CACHE BOOL "Precompile the common headers (off by default with ccache)")

# zanto_precompile_headers(TARGET): called where a target with many files is defined, so that
# it compiles the headers once (its own copy: a precompiled header only fits files compiled
# with exactly its flags).
function(zanto_precompile_headers target)
  if(ZANTO_PCH)
    target_precompile_headers(${target} PRIVATE
      <algorithm> <cmath> <cstdio> <cstring> <iostream> <map> <sstream> <string> <vector>
      <boost/lexical_cast.hpp> <boost/scoped_ptr.hpp> <boost/shared_ptr.hpp>)
  endif()
endfunction()
