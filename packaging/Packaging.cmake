# One Debian package: the ten programs in a private folder, off the PATH, and a launcher named
# marathon on it that prepares a classroom folder and starts marathon there.
#
#   cmake --build build && (cd build && cpack -G DEB)     or     scripts/package.sh
include(GNUInstallDirs)

set(MARATHON_PACKAGE classroom-marathon)
# The desktop file, the metainfo and the icon share one reverse-DNS name, built from the
# domain of the maintainers' address as AppStream asks for a project without a domain.
set(MARATHON_APP_ID example.c_seed_96063f9b.marathon)
set(MARATHON_MAINTAINER "Seed 96063f9b maintainers <maintainers@users.noreply.c-seed-96063f9b.example>")

set(MARATHON_PROGRAMS_DIR lib/${MARATHON_PACKAGE})
set(MARATHON_LOTS_DIR ${CMAKE_INSTALL_DATADIR}/${MARATHON_PACKAGE}/lots)
set(MARATHON_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${MARATHON_PACKAGE})
file(RELATIVE_PATH MARATHON_PROGRAMS_FROM_BIN /usr/${CMAKE_INSTALL_BINDIR} /usr/${MARATHON_PROGRAMS_DIR})
file(RELATIVE_PATH MARATHON_LOTS_FROM_BIN /usr/${CMAKE_INSTALL_BINDIR} /usr/${MARATHON_LOTS_DIR})

# The ten programs are exactly those of the classroom target, so a new one is packaged and
# linked into classroom folders without a second list to keep.
get_target_property(MARATHON_PROGRAMS classroom MANUALLY_ADDED_DEPENDENCIES)

add_subdirectory(launcher)

# The changelog is the one record of a release: its newest entry must be this version, and it
# gives the metainfo its release date.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^${MARATHON_PACKAGE} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\"; "
                        "its newest entry must be version ${PROJECT_VERSION}")
endif()
foreach(line ${changelog_lines})
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        string(LENGTH "${day}" day_digits)
        string(LENGTH "${month}" month_digits)
        if(day_digits EQUAL 1)
            set(day 0${day})
        endif()
        if(month_digits EQUAL 1)
            set(month 0${month})
        endif()
        set(MARATHON_RELEASE_DATE ${year}-${month}-${day})
        break()
    endif()
endforeach()
if(NOT MARATHON_RELEASE_DATE)
    message(FATAL_ERROR "packaging/changelog: no trailer line with a date in its newest entry")
endif()

set(generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/marathon.desktop.in ${generated}/${MARATHON_APP_ID}.desktop @ONLY)
configure_file(packaging/marathon.metainfo.xml.in ${generated}/${MARATHON_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/marathon.1.in ${generated}/man/marathon.1 @ONLY)
configure_file(packaging/ru/marathon.1.in ${generated}/man/ru/marathon.1 @ONLY)

# Debian wants manuals and the changelog compressed, without a time stamp, so that two builds
# of one release give the same package.
set(compressed)
foreach(pair "changelog:${CMAKE_CURRENT_LIST_DIR}/changelog"
             "man/marathon.1:${generated}/man/marathon.1"
             "man/ru/marathon.1:${generated}/man/ru/marathon.1")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 source)
    add_custom_command(OUTPUT ${generated}/${name}.gz
        COMMAND gzip -9 -n -c ${source} > ${generated}/${name}.gz
        DEPENDS ${source}
        VERBATIM)
    list(APPEND compressed ${generated}/${name}.gz)
endforeach()
# The template of the teacher's tasks file, written by marathon itself so the example and the
# program never differ.
add_custom_command(OUTPUT ${generated}/tasks-example.txt
    COMMAND marathon --write-tasks ${generated}/tasks-example.txt
    DEPENDS marathon
    VERBATIM)
list(APPEND compressed ${generated}/tasks-example.txt)
add_custom_target(package_files ALL DEPENDS ${compressed})

install(TARGETS ${MARATHON_PROGRAMS} RUNTIME DESTINATION ${MARATHON_PROGRAMS_DIR})
install(TARGETS launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(row 1 2 3)
    install(FILES assets/lot${row}.bmp DESTINATION ${MARATHON_LOTS_DIR} RENAME ${row}.bmp)
endforeach()
install(FILES ${generated}/${MARATHON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${MARATHON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES assets/icons/marathon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${MARATHON_APP_ID}.svg)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES assets/icons/marathon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${MARATHON_APP_ID}.png)
endforeach()
install(FILES packaging/copyright ${generated}/changelog.gz DESTINATION ${MARATHON_DOC_DIR})
install(FILES ${generated}/tasks-example.txt DESTINATION ${MARATHON_DOC_DIR}/examples
        RENAME "Задания марафона — образец.txt")
install(FILES ${generated}/man/marathon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/man/ru/marathon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

# Packing must never rebuild: the package test runs cpack on a tree that is already built.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MARATHON_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MARATHON_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom competition on one-dimensional arrays")
set(CPACK_PACKAGE_DESCRIPTION
"A lesson game for a computer science class. The three rows of desks are three
teams that take turns at one classroom computer through five tasks on
one-dimensional arrays: matching components with their properties, code with
its syntax, an application constructor, a pyramid and a locomotive of
knowledge. Every right answer scores a point, every wrong one takes one away,
and the results screen names the leading row. All texts are in Russian.
The menu entry prepares a classroom folder in the user's documents folder.")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Nothing links these, but every window asks for their faces, and Qt for its Russian words;
# the report's workbook library is loaded by name when a workbook is first written.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation, qt6-translations-l10n, libxlsxwriter4")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/tidy_binaries.cmake)
include(CPack)
