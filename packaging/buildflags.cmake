# Debian's own build flags for everything built here, the programs of the package above all:
# fortified libc calls, a stack protector, read-only relocations bound at start-up, control-flow
# protection. dpkg-buildflags also maps the source folder to ".", which keeps build paths out
# of the programs and lets ccache share objects between checkouts of the project.
# The build type keeps its say over optimisation and debugging information.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
            OUTPUT_VARIABLE flags
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(g|O.?)$")
        # glibc refuses to fortify unoptimised code and warns about every file instead.
        if(CMAKE_BUILD_TYPE STREQUAL "Debug")
            list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
        endif()
        set(debian_${kind} ${flags})
    endforeach()
    add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS})
    add_link_options(${debian_LDFLAGS})
else()
    message(WARNING "dpkg-buildflags (dpkg-dev) not found: building without Debian's hardening")
endif()
