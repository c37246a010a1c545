# The same sources give the same bytes, whatever the folder, the day or the
# machine's time zone: the programs and the packages carry one time, that
# of the sources, and no path of the build.
#
# The time (LSIFT_SOURCE_DATE_EPOCH, seconds since 1970 in UTC) is
# SOURCE_DATE_EPOCH when the environment sets it, as Debian's tooling does;
# else the time of the last commit, in a git checkout; else the date of the
# release, the first heading of CHANGELOG.md, at midnight UTC. It is taken at
# configure time; a commit configures again, so that the next build takes
# the new commit's time.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(LSIFT_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT LSIFT_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${LSIFT_SOURCE_DATE_EPOCH}\": it must be a number of seconds since 1970")
  endif()
else()
  set(LSIFT_SOURCE_DATE_EPOCH "")
  find_program(LSIFT_GIT git)
  if(LSIFT_GIT AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${LSIFT_GIT} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE git_status ERROR_QUIET)
    if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(LSIFT_SOURCE_DATE_EPOCH ${commit_time})
      # Every commit, checkout or reset writes the log of HEAD.
      execute_process(COMMAND ${LSIFT_GIT} -C ${PROJECT_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(head_log AND EXISTS "${head_log}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
      endif()
    endif()
  endif()
  if(LSIFT_SOURCE_DATE_EPOCH STREQUAL "")
    # Days since 1970-01-01 of the release date (the civil calendar's
    # count from 1 March of year 0, less that of 1970).
    file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading REGEX "^## " LIMIT_COUNT 1)
    if(NOT release_heading MATCHES "^## [0-9.]+ - ([0-9]+)-([0-9]+)-([0-9]+)$")
      message(FATAL_ERROR "CHANGELOG.md: the first heading must read \"## VERSION - YYYY-MM-DD\"")
    endif()
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    if(month LESS_EQUAL 2)
      math(EXPR year "${year} - 1")
      math(EXPR month "${month} + 9")
    else()
      math(EXPR month "${month} - 3")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR LSIFT_SOURCE_DATE_EPOCH "${days} * 86400")
  endif()
endif()
message(STATUS "The time the programs and packages carry (SOURCE_DATE_EPOCH): ${LSIFT_SOURCE_DATE_EPOCH}")

# No folder of the build in the programs: __FILE__ (assert), and the debug
# information of the builds that have it, name the sources from the top of
# the tree. The build tree gets a map of its own when it lies elsewhere.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
  string(FIND "${PROJECT_BINARY_DIR}/" "${PROJECT_SOURCE_DIR}/" binary_in_source)
  if(NOT binary_in_source EQUAL 0)
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
  endif()
endif()

# A PE file holds the time it was linked, and a checksum over it: the
# linker takes SOURCE_DATE_EPOCH in its place (the launcher needs CMake
# 3.21; an older one links with the time of the link).
if(WIN32)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${LSIFT_SOURCE_DATE_EPOCH})
endif()
