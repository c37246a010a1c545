# What gets installed, and the packages CPack builds from it.
#
# On the host: the programs under bin, the manual pages in English and
# Japanese gzipped under share/man, and the copyright and changelog files
# Debian expects under share/doc/lsift, with the sample file under
# share/doc/lsift/examples; `cpack -G DEB` in the build tree makes
# lsift_<version>_<arch>.deb from that.
#
# For Windows: the two .exe files, a read-me for Windows users in English
# and in Japanese, the licence and the sample file in one folder; `cpack -G
# ZIP` in the build tree makes lsift-<version>-win32.zip.
#
# For DOS: LSIFT1.EXE, its read-me, the licence and the sample file
# ADDRESS.CSV in a folder LSIFT;
# `cpack -G ZIP` in the build tree makes lsift-<version>-dos.zip.
#
# The version is the one of project(); the first heading of CHANGELOG.md and
# the .TH lines of the manual pages must name the same version, so that a
# release cannot ship with stale documents.

include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(LSIFT_MAINTAINER "The lsift authors <lsift@example.org>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")

set(LSIFT_SUMMARY "filter the lines of Shift-JIS text and CSV files by a keyword")
set(LSIFT_DESCRIPTION
"Lsift3 and LSIFT1 read a text or CSV file in Shift-JIS (code page 932) and
write the lines that contain a keyword, or the lines that do not, whole and
unchanged. The keyword may be looked for in one field only, fields being
split by a one-byte delimiter. Double-byte characters are respected: a
delimiter or keyword byte that is the second half of a kanji never counts.
Lsift3 takes lines of up to 200000 bytes and searches by characters; LSIFT1
takes lines of up to 10000 bytes and searches byte by byte.")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/doc/README-windows.txt
  ${PROJECT_SOURCE_DIR}/doc/README-windows.ja.txt
  ${PROJECT_SOURCE_DIR}/man/lsift.1
  ${PROJECT_SOURCE_DIR}/man/ja/lsift.1)

# --- every document names this version ------------------------------------

file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md lsift_release_heading
     REGEX "^## " LIMIT_COUNT 1)
if(NOT lsift_release_heading MATCHES "^## ([0-9.]+) - ([0-9]+)-([0-9]+)-([0-9]+)$")
  message(FATAL_ERROR "CHANGELOG.md: the first heading must read \"## VERSION - YYYY-MM-DD\"")
endif()
set(lsift_release_version ${CMAKE_MATCH_1})
set(lsift_release_year ${CMAKE_MATCH_2})
set(lsift_release_month ${CMAKE_MATCH_3})
set(lsift_release_day ${CMAKE_MATCH_4})
if(NOT lsift_release_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md starts with ${lsift_release_version}, "
                      "the project is ${PROJECT_VERSION}: add its entry")
endif()
foreach(page man/lsift.1 man/ja/lsift.1)
  file(STRINGS ${PROJECT_SOURCE_DIR}/${page} title_line REGEX "^\\.TH " LIMIT_COUNT 1)
  if(NOT title_line MATCHES "\"lsift ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "${page}: the .TH line must name \"lsift ${PROJECT_VERSION}\"")
  endif()
endforeach()

# Writes SOURCE to DESTINATION with CR LF line ends, for the zips: TYPE and
# every Notepad show such a file as lines. PREFIX goes first (a BOM).
function(lsift_crlf_text source destination prefix)
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${prefix}${text}")
endfunction()

if(WIN32)
  # --- the Windows zip ------------------------------------------------------
  # The programs, a read-me for Windows users in English and in Japanese,
  # the licence and the sample file the read-me's example names. The
  # read-mes are UTF-8 with a BOM and CR LF: Notepad shows them right on any
  # system language, old Notepad included (without the BOM a Japanese
  # system takes them for Shift-JIS).
  string(ASCII 239 187 191 utf8_bom)
  lsift_crlf_text(${PROJECT_SOURCE_DIR}/doc/README-windows.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt "${utf8_bom}")
  lsift_crlf_text(${PROJECT_SOURCE_DIR}/doc/README-windows.ja.txt ${CMAKE_CURRENT_BINARY_DIR}/README.ja.txt "${utf8_bom}")
  lsift_crlf_text(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt "")
  install(TARGETS Lsift3 LSIFT1 RUNTIME DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/README.ja.txt
                ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt ${PROJECT_SOURCE_DIR}/examples/addresses.csv
          DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(LSIFT_DOS)
  # --- the DOS zip ------------------------------------------------------------
  # One folder with 8.3 names, as DOS reads them: the program, the Japanese
  # read-me (Shift-JIS, CR LF, for TYPE), the licence with CR LF and the
  # sample file the read-me's examples name (Shift-JIS, CR LF already).
  lsift_crlf_text(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.TXT "")
  install(PROGRAMS ${CMAKE_BINARY_DIR}/LSIFT1.EXE DESTINATION LSIFT)
  install(FILES ${PROJECT_SOURCE_DIR}/doc/LSIFT1.TXT ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.TXT DESTINATION LSIFT)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/addresses.csv DESTINATION LSIFT RENAME ADDRESS.CSV)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-dos)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  # --- the host install and the Debian package ------------------------------
  # An install as root (sudo cmake --install build) leaves a manifest that
  # the user cannot write, and CMake writes it after every install: the
  # stale one goes first, which the owner of the build folder may do.
  install(CODE "file(REMOVE \"${CMAKE_BINARY_DIR}/install_manifest.txt\")")
  # The folders the install makes are recorded for uninstall.cmake, which
  # removes them once empty: the ones missing are noted here, before any
  # file goes in, and recorded at the end (cmake/install_folders.cmake.in).
  install(CODE "include(\"${CMAKE_BINARY_DIR}/install_folders.cmake\")
    lsift_note_missing_folders()")

  # Each file installed, relative to the prefix, for uninstall.cmake; and the
  # folders that are ours alone, deepest first, which it removes when empty.
  set(lsift_installed_files "")
  set(lsift_own_folders ${CMAKE_INSTALL_DOCDIR}/examples ${CMAKE_INSTALL_DOCDIR})
  # lsift_install_file(FILE DESTINATION [NAME]): FILE into DESTINATION,
  # under its own name or NAME.
  macro(lsift_install_file file destination)
    if(${ARGC} GREATER 2)
      install(FILES ${file} DESTINATION ${destination} RENAME ${ARGV2})
      list(APPEND lsift_installed_files ${destination}/${ARGV2})
    else()
      install(FILES ${file} DESTINATION ${destination})
      get_filename_component(lsift_name ${file} NAME)
      list(APPEND lsift_installed_files ${destination}/${lsift_name})
    endif()
  endmacro()

  install(TARGETS Lsift3 LSIFT1 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND lsift_installed_files ${CMAKE_INSTALL_BINDIR}/Lsift3${CMAKE_EXECUTABLE_SUFFIX}
    ${CMAKE_INSTALL_BINDIR}/LSIFT1${CMAKE_EXECUTABLE_SUFFIX})

  find_program(LSIFT_GZIP gzip REQUIRED)
  set(doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc)

  # One page serves both programs and the package's name (man lsift); -n
  # keeps the time stamp out, so that the same source gives the same bytes.
  set(compressed_pages)
  foreach(lang en ja)
    if(lang STREQUAL en)
      set(source ${PROJECT_SOURCE_DIR}/man/lsift.1)
      set(destination ${CMAKE_INSTALL_MANDIR}/man1)
    else()
      set(source ${PROJECT_SOURCE_DIR}/man/ja/lsift.1)
      set(destination ${CMAKE_INSTALL_MANDIR}/ja/man1)
    endif()
    foreach(program Lsift3 LSIFT1 lsift)
      set(page ${doc_dir}/man-${lang}/${program}.1)
      add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${page}
        COMMAND ${LSIFT_GZIP} -9nf ${page}
        DEPENDS ${source}
        COMMENT "Compressing the ${lang} manual page ${program}.1"
        VERBATIM)
      list(APPEND compressed_pages ${page}.gz)
      lsift_install_file(${page}.gz ${destination})
    endforeach()
  endforeach()

  # Debian's machine-readable copyright file, from LICENSE: continuation
  # lines start with a space, and an empty line becomes " .".
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
  string(STRIP "${licence_text}" licence_text)
  string(REPLACE "\n" "\n " licence_text "${licence_text}")
  string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
  string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
  file(WRITE ${doc_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: 2026 The lsift authors
License: Expat

License: Expat
 ${licence_text}
")

  # Debian's changelog of a native package, from CHANGELOG.md: each
  # "## VERSION - DATE" heading opens an entry, a "- " item becomes "  * ",
  # every other line is indented by two spaces, and the entry closes with
  # the maintainer and the date.
  function(lsift_changelog_date year month day out)
    # Day of the week by Sakamoto's method: 0 is Sunday.
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR m "${month} - 1")
    list(GET offsets ${m} offset)
    set(y ${year})
    if(month LESS 3)
      math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(day_names Sun Mon Tue Wed Thu Fri Sat)
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET day_names ${weekday} day_name)
    list(GET month_names ${m} month_name)
    math(EXPR day_number "${day}")
    set(${out} "${day_name}, ${day_number} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
  endfunction()

  file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
  set(debian_changelog "")
  set(entry_date "")
  set(pending_blank FALSE)
  foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^## ([0-9.]+) - ([0-9]+)-([0-9]+)-([0-9]+)$")
      if(entry_date)
        string(APPEND debian_changelog "\n -- ${LSIFT_MAINTAINER}  ${entry_date}\n\n")
      endif()
      lsift_changelog_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} entry_date)
      string(APPEND debian_changelog "${PROJECT_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n")
      set(pending_blank TRUE)
    elseif(NOT entry_date)
      # the title and the introduction above the first entry
    elseif(line STREQUAL "")
      set(pending_blank TRUE)
    else()
      if(pending_blank)
        string(APPEND debian_changelog "\n")
        set(pending_blank FALSE)
      endif()
      if(line MATCHES "^- (.*)$")
        string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}\n")
      else()
        string(APPEND debian_changelog "  ${line}\n")
      endif()
    endif()
  endforeach()
  string(APPEND debian_changelog "\n -- ${LSIFT_MAINTAINER}  ${entry_date}\n")
  file(WRITE ${doc_dir}/changelog "${debian_changelog}")

  add_custom_command(OUTPUT ${doc_dir}/changelog.gz
    COMMAND ${LSIFT_GZIP} -9nkf ${doc_dir}/changelog
    DEPENDS ${doc_dir}/changelog
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
  add_custom_target(lsift_docs ALL DEPENDS ${compressed_pages} ${doc_dir}/changelog.gz)
  # Building only the programs (the README's first command) must leave
  # everything `cmake --install` copies.
  add_dependencies(Lsift3 lsift_docs)
  add_dependencies(LSIFT1 lsift_docs)

  lsift_install_file(${doc_dir}/copyright ${CMAKE_INSTALL_DOCDIR})
  lsift_install_file(${doc_dir}/changelog.gz ${CMAKE_INSTALL_DOCDIR})
  # The file the manual page's examples name; lintian is told that it is
  # Shift-JIS on purpose.
  lsift_install_file(${PROJECT_SOURCE_DIR}/examples/addresses.csv ${CMAKE_INSTALL_DOCDIR}/examples)
  file(WRITE ${doc_dir}/lintian-overrides
"# The sample input is Shift-JIS, the encoding the programs filter.
${PROJECT_NAME}: national-encoding [usr/share/doc/${PROJECT_NAME}/examples/addresses.csv]
")
  # Only into /usr, where the Debian package installs: a user's install into
  # /usr/local has no use for it.
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      file(INSTALL ${doc_dir}/lintian-overrides DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/lintian/overrides\"
           RENAME ${PROJECT_NAME})
    endif()")
  list(APPEND lsift_installed_files share/lintian/overrides/${PROJECT_NAME})
  install(CODE "lsift_record_created_folders()")

  # The prefix (.), and each folder a file goes in with those above it.
  set(lsift_install_folders .)
  foreach(file IN LISTS lsift_installed_files)
    get_filename_component(folder ${file} DIRECTORY)
    while(folder)
      list(APPEND lsift_install_folders ${folder})
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES lsift_install_folders)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/install_folders.cmake.in ${CMAKE_BINARY_DIR}/install_folders.cmake @ONLY)

  # cmake -P build/uninstall.cmake removes what an install to a prefix put
  # there; it needs no record of that install's files
  # (cmake/uninstall.cmake.in).
  configure_file(${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake.in ${CMAKE_BINARY_DIR}/uninstall.cmake @ONLY)

  # cpack -G DEB stops half-way without these; say so before it is tried.
  find_program(LSIFT_FILE_TOOL file)
  find_program(LSIFT_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT LSIFT_FILE_TOOL OR NOT LSIFT_DPKG_SHLIBDEPS)
    message(STATUS "The Debian package (cpack -G DEB) needs the programs file and dpkg-shlibdeps: "
                   "apt-get install file dpkg-dev")
  endif()

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LSIFT_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
# The host programs are stripped in the package. The Windows programs are
# linked stripped already, so that the zip holds the very files the build
# wrote and tested; the DOS program is no ELF file and has nothing to strip.
if(NOT WIN32 AND NOT LSIFT_DOS)
  set(CPACK_STRIP_FILES ON)
endif()
# The same sources make the same package (cmake/reproducible.cmake): its
# files carry the time of the sources, and nothing of the machine that
# packs them (cmake/package_bytes.cmake).
set(CPACK_LSIFT_SOURCE_DATE_EPOCH ${LSIFT_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_time.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_bytes.cmake)
set(CPACK_PACKAGE_VENDOR "The lsift authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${LSIFT_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${LSIFT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
