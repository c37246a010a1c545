# For the toolchain files: lsift_find_tool(VARIABLE PROGRAM PACKAGE) looks
# for PROGRAM on PATH, as CMake looks for a compiler given by name, and sets
# VARIABLE to its full path; lsift_stop_unless_tools(BUILD) then stops the
# configure when one was missing, naming the Debian package of each.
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

macro(lsift_find_tool variable program package)
  find_program(${variable} ${program} NO_CMAKE_SYSTEM_PATH)
  if(${variable})
    list(APPEND LSIFT_FOUND_TOOLS ${variable})
  else()
    list(APPEND LSIFT_MISSING_TOOLS ${program})
    list(APPEND LSIFT_MISSING_PACKAGES ${package})
  endif()
endmacro()

macro(lsift_stop_unless_tools build)
  if(LSIFT_MISSING_TOOLS)
    foreach(lsift_tool IN LISTS LSIFT_FOUND_TOOLS)
      unset(${lsift_tool} CACHE)
    endforeach()
    list(REMOVE_DUPLICATES LSIFT_MISSING_PACKAGES)
    list(JOIN LSIFT_MISSING_TOOLS ", " lsift_tools)
    list(JOIN LSIFT_MISSING_PACKAGES " " lsift_packages)
    message(FATAL_ERROR "The ${build} needs ${lsift_tools}, not found on PATH. "
      "Debian: apt-get install ${lsift_packages} (as root), then configure again.")
  endif()
endmacro()
