# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE): the
# package's files and the archive carry the time of the sources
# (cmake/reproducible.cmake), unless the environment sets one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_LSIFT_SOURCE_DATE_EPOCH}")
endif()
