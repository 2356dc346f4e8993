# Debian's own build flags, read from dpkg-buildflags (dpkg-dev): the
# hardening Debian builds every package with (_FORTIFY_SOURCE, the stack
# protector, format checks, a read-only relocation table), and DEB_*FLAGS_*
# from the environment as a packager sets them. The build type still chooses
# the optimisation and the debug information; _FORTIFY_SOURCE needs an
# optimised build, so Debug builds and the sanitizer build keep their own.
#
# Build paths are mapped out of what is compiled (debug information,
# __FILE__), so that checkouts in different folders build the same bytes.
#
# AUTO uses them where dpkg-buildflags is installed; ON (the package preset)
# stops the configuration without it, so that no package is built unhardened.
set(KOLVASH_DEBIAN_FLAGS AUTO CACHE STRING "Compile and link with the flags of dpkg-buildflags: AUTO, ON or OFF")
set_property(CACHE KOLVASH_DEBIAN_FLAGS PROPERTY STRINGS AUTO ON OFF)
set(KOLVASH_DEBIAN_FLAGS_USED OFF)
if(KOLVASH_DEBIAN_FLAGS STREQUAL "OFF" OR KOLVASH_SANITIZE)
    return()
endif()
set(optimised_types Release RelWithDebInfo MinSizeRel)
find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT CMAKE_BUILD_TYPE IN_LIST optimised_types OR NOT DPKG_BUILDFLAGS_PROGRAM)
    set(why "dpkg-buildflags (dpkg-dev) not found")
    if(NOT CMAKE_BUILD_TYPE IN_LIST optimised_types)
        set(why "build type '${CMAKE_BUILD_TYPE}' is not optimised")
    endif()
    if(KOLVASH_DEBIAN_FLAGS STREQUAL "ON")
        message(FATAL_ERROR "KOLVASH_DEBIAN_FLAGS is ON, but the ${why}")
    endif()
    message(STATUS "No dpkg-buildflags: the ${why}")
    return()
endif()

function(dpkg_buildflags kind result)
    execute_process(COMMAND ${DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # dpkg-buildflags maps the folder it was started in; the maps below name
    # this build's folders instead.
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g|f(file|debug|macro)-prefix-map=.*)$")
    set(${result} ${flags} PARENT_SCOPE)
endfunction()

dpkg_buildflags(CPPFLAGS cppflags)
dpkg_buildflags(CXXFLAGS cxxflags)
dpkg_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
# The last matching map wins: files in the build folder are named from it even
# when it lies inside the source folder.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
set(KOLVASH_DEBIAN_FLAGS_USED ON)
string(JOIN " " shown ${cppflags} ${cxxflags} ${ldflags})
message(STATUS "dpkg-buildflags: ${shown}")
