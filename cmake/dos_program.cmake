# lsift_dos_program(TARGET): links TARGET as an MS-DOS .EXE in one 64 KiB
# segment. The linker writes TARGET.elf with platform/dos.ld; objcopy takes
# the header and the image out of it as TARGET.EXE in the build tree's top
# directory; dos_size.cmake prints what the segment holds and fails the
# build when it does not fit, or when the .EXE is larger than the bound the
# documents give (tests/docs/check_dos_doc.sh holds them to this figure).
set(LSIFT_DOS_EXE_MOST_KIB 22)
set(LSIFT_DOS_LINKER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../platform/dos.ld)
set(LSIFT_DOS_SIZE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/dos_size.cmake)

function(lsift_dos_program target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/start_dos.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".elf" LINK_DEPENDS ${LSIFT_DOS_LINKER_SCRIPT})
  target_link_options(${target} PRIVATE -T ${LSIFT_DOS_LINKER_SCRIPT})
  set(exe ${CMAKE_BINARY_DIR}/${target}.EXE)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${LSIFT_DOS_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${exe}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DELF=$<TARGET_FILE:${target}> -DEXE=${exe}
            -DEXE_MOST_KIB=${LSIFT_DOS_EXE_MOST_KIB} -P ${LSIFT_DOS_SIZE_SCRIPT}
    VERBATIM)
endfunction()
