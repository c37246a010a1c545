# For the toolchain files: lsift_find_tool(VARIABLE PROGRAM PACKAGE) looks
# for PROGRAM on PATH, as CMake looks for a compiler given by name, and sets
# VARIABLE to its full path; lsift_find_headers() checks that headers the
# build needs are there; lsift_stop_unless_tools(BUILD) then stops the
# configure when anything was missing, naming every Debian package at once.
# CMakeLists.txt reads the toolchain file once before project(), so that a
# stop ends the configure with this message alone. It is read before CMake
# looks at the compiler, so a configure that stops here caches no compiler
# flags, and it forgets the tools it found: once the packages are in, the
# next configure of the same folder is the same as a clean one.
# (CMake's own "compiler not found" comes later and leaves the flags of every
# build type cached empty, which a second configure keeps.)
set(LSIFT_FOUND_TOOLS "")
set(LSIFT_MISSING_TOOLS "")
set(LSIFT_MISSING_PACKAGES "")
set(LSIFT_MISSING_HEADERS "")

macro(lsift_find_tool variable program package)
  find_program(${variable} ${program} NO_CMAKE_SYSTEM_PATH)
  if(${variable})
    list(APPEND LSIFT_FOUND_TOOLS ${variable})
  else()
    list(APPEND LSIFT_MISSING_TOOLS ${program})
    list(APPEND LSIFT_MISSING_PACKAGES ${package})
  endif()
endmacro()

# lsift_find_headers(HEADERS PACKAGE SOURCE COMPILER FLAGS...): HEADERS (what
# they are, for the message) and their PACKAGE are missing when COMPILER (a
# full path; empty when it is missing too) runs with FLAGS but cannot compile
# SOURCE, a file's text. A compiler that cannot compile an empty file at all
# is left to CMake's own checks, which say so.
function(lsift_find_headers headers package source compiler)
  get_property(in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
  if(in_try_compile)
    return()
  endif()
  if(compiler)
    set(probe_dir ${CMAKE_BINARY_DIR}/CMakeFiles/lsift_headers)
    file(WRITE ${probe_dir}/empty.cpp "")
    file(WRITE ${probe_dir}/headers.cpp "${source}")
    execute_process(COMMAND ${compiler} ${ARGN} -fsyntax-only ${probe_dir}/empty.cpp
      RESULT_VARIABLE runs OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND ${compiler} ${ARGN} -fsyntax-only ${probe_dir}/headers.cpp
      RESULT_VARIABLE finds OUTPUT_QUIET ERROR_QUIET)
    file(REMOVE_RECURSE ${probe_dir})
    if(NOT runs EQUAL 0 OR finds EQUAL 0)
      return()
    endif()
  endif()
  list(APPEND LSIFT_MISSING_PACKAGES ${package})
  set(LSIFT_MISSING_PACKAGES ${LSIFT_MISSING_PACKAGES} PARENT_SCOPE)
  set(LSIFT_MISSING_HEADERS ${LSIFT_MISSING_HEADERS} "${headers}" PARENT_SCOPE)
endfunction()

macro(lsift_stop_unless_tools build)
  if(LSIFT_MISSING_TOOLS OR LSIFT_MISSING_HEADERS)
    foreach(lsift_tool IN LISTS LSIFT_FOUND_TOOLS)
      unset(${lsift_tool} CACHE)
    endforeach()
    list(REMOVE_DUPLICATES LSIFT_MISSING_PACKAGES)
    set(lsift_wants "")
    if(LSIFT_MISSING_TOOLS)
      list(JOIN LSIFT_MISSING_TOOLS ", " lsift_tools)
      list(APPEND lsift_wants "${lsift_tools}, not found on PATH")
    endif()
    if(LSIFT_MISSING_HEADERS)
      list(JOIN LSIFT_MISSING_HEADERS ", " lsift_headers)
      list(APPEND lsift_wants "${lsift_headers}, not found")
    endif()
    list(JOIN lsift_wants ", and " lsift_wants)
    list(JOIN LSIFT_MISSING_PACKAGES " " lsift_packages)
    message(FATAL_ERROR "The ${build} needs ${lsift_wants}. "
      "Debian: apt-get install ${lsift_packages} (as root), then configure again.")
  endif()
endmacro()
