# Run by cpack after it made the zip (CPACK_POST_BUILD_SCRIPTS): makes it
# again with its files in the order of their names. cpack adds them in the
# order the file system lists the folder, which differs from one machine to
# the next. Each entry holds its time twice, once in UTC and once as a
# local time without a zone; the latter is written in UTC, whatever the
# machine's zone, as DOS and Windows take it for local time.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  # The staged files lie in CPACK_TEMPORARY_DIRECTORY; with a top-level
  # folder, they are in the zip under that folder's name.
  if(CPACK_INCLUDE_TOPLEVEL_DIRECTORY)
    get_filename_component(root "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
    get_filename_component(top "${CPACK_TEMPORARY_DIRECTORY}" NAME)
    set(pattern "${top}/*")
  else()
    set(root "${CPACK_TEMPORARY_DIRECTORY}")
    set(pattern "*")
  endif()
  file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${root}" "${root}/${pattern}")
  list(SORT entries)
  file(REMOVE "${package}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 "SOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH}"
            ${CMAKE_COMMAND} -E tar cf "${package}" --format=zip -- ${entries}
    WORKING_DIRECTORY "${root}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not write ${package} again in the order of its files' names")
  endif()
endforeach()
