# Run by cpack after it made a package (CPACK_POST_BUILD_SCRIPTS), so that
# the same files make the same package on any machine.
#
# A zip is made again with its files in the order of their names: cpack adds
# them in the order the file system lists the folder, which differs from one
# machine to the next. Each entry holds its time twice, once in UTC and once
# as a local time without a zone; the latter is written in UTC, whatever the
# machine's zone, as DOS and Windows take it for local time.
#
# A .deb is an ar archive whose headers hold each member's mode, which cpack
# takes from the files it wrote, under the user's umask: they are set to
# 0644, as dpkg-deb writes them.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.zip$")
    # The same entries as cpack's zip, which are the staged files of
    # CPACK_TEMPORARY_DIRECTORY, under that folder's name when the zip has
    # a top-level folder.
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${package}"
      OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" entries "${listing}")
    if(NOT status EQUAL 0 OR entries STREQUAL "")
      message(FATAL_ERROR "Could not list the files of ${package}")
    endif()
    # A folder's entry would add the folder's files again, in its order.
    list(FILTER entries EXCLUDE REGEX "/$")
    list(SORT entries)
    get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
    list(GET entries 0 first_entry)
    string(FIND "${first_entry}" "${top}/" top_at)
    if(top_at EQUAL 0)
      get_filename_component(root "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    else()
      set(root "${CPACK_TEMPORARY_DIRECTORY}")
    endif()
    file(REMOVE "${package}")
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 "SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}"
              ${CMAKE_COMMAND} -E tar cf "${package}" --format=zip -- ${entries}
      WORKING_DIRECTORY "${root}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Could not write ${package} again in the order of its files' names")
    endif()
  elseif(package MATCHES "\\.deb$")
    # After "!<arch>\n", each member: a 60-byte header (name 16, time 12,
    # owner 6, group 6, mode 8, size 10, "`\n"), then its bytes, padded to
    # an even length.
    file(SIZE "${package}" package_size)
    set(offset 8)
    while(offset LESS package_size)
      file(READ "${package}" header OFFSET ${offset} LIMIT 60)
      string(SUBSTRING "${header}" 48 10 member_size)
      string(STRIP "${member_size}" member_size)
      if(NOT member_size MATCHES "^[0-9]+$")
        message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
      endif()
      math(EXPR mode_offset "${offset} + 40")
      execute_process(
        COMMAND printf "%-8s" 100644
        COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "Could not set the modes in the ar headers of ${package}")
      endif()
      math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
  endif()
endforeach()
