# What one DOS program's 64 KiB segment holds, from the symbols of its ELF
# file (platform/dos.ld defines the bounds): printed at every build, and the
# build fails when the stack has less room than the layout's STACK_MIN, or
# when the .EXE is EXE_MOST_KIB KiB or more, the bound the documents give.
#
#   cmake -DNM=nm -DELF=LSIFT1.elf -DEXE=LSIFT1.EXE -DEXE_MOST_KIB=24 -P dos_size.cmake
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} ${ELF} failed")
endif()
foreach(name __code_start __code_end __image_end __bss_start __bss_end __stack_top SEGMENT_END STACK_MIN)
  if(NOT symbols MATCHES "([0-9a-f]+) [A-Za-z] ${name}\n")
    message(FATAL_ERROR "${ELF}: no symbol ${name}")
  endif()
  math(EXPR ${name} "0x${CMAKE_MATCH_1}")
endforeach()

# The largest zero-initialised objects, by name.
execute_process(COMMAND ${NM} -S -C --size-sort ${ELF} OUTPUT_VARIABLE sized)
string(REGEX MATCHALL "[0-9a-f]+ [0-9a-f]+ [bB] [^\n]+" objects "${sized}")
list(REVERSE objects)
set(largest "")
foreach(object IN LISTS objects)
  string(REGEX REPLACE "^[0-9a-f]+ ([0-9a-f]+) [bB] (.*)$" "\\1;\\2" parts "${object}")
  list(GET parts 0 size)
  list(GET parts 1 name)
  math(EXPR size "0x${size}")
  if(size LESS 1024)
    break()
  endif()
  string(REPLACE "(anonymous namespace)::" "" name "${name}")
  string(APPEND largest " ${name} ${size},")
endforeach()
if(largest)
  string(REGEX REPLACE ",$" ")" largest " (of which${largest}")
endif()

file(SIZE ${EXE} exe_size)
get_filename_component(exe_name ${EXE} NAME)
math(EXPR code "${__code_end} - ${__code_start}")
math(EXPR constants "${__image_end} - ${__code_end}")
math(EXPR zeroed "${__bss_end} - ${__bss_start}")
math(EXPR stack "${__stack_top} - ${__bss_end}")
math(EXPR used "${__bss_end} + ${STACK_MIN}")
message(STATUS "${exe_name}: ${exe_size} bytes. Its segment of ${SEGMENT_END} bytes: "
               "PSP 256, code ${code}, constants and data ${constants}, "
               "zero-initialised ${zeroed}${largest}, stack ${stack} (at least ${STACK_MIN})")
math(EXPR exe_most "${EXE_MOST_KIB} * 1024")
if(NOT exe_size LESS exe_most)
  message(FATAL_ERROR "${exe_name} is ${exe_size} bytes, not under the ${EXE_MOST_KIB} KiB that the documents give "
    "(LSIFT_DOS_EXE_MOST_KIB in cmake/dos_program.cmake; say the new bound in the documents too)")
endif()
if(used GREATER __stack_top)
  math(EXPR over "${used} - ${__stack_top}")
  message(FATAL_ERROR "${exe_name} does not fit in its segment: ${over} bytes too many")
endif()
