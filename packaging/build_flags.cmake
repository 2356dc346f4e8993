# Debian's own build flags, read from dpkg-buildflags (dpkg-dev): the
# hardening Debian builds every package with (_FORTIFY_SOURCE, the stack
# protector, format checks, a read-only relocation table), and DEB_*FLAGS_*
# from the environment as a packager sets them. The build type still chooses
# the optimisation and the debug information; _FORTIFY_SOURCE needs an
# optimised build, so Debug builds and the sanitizer build keep their own.
#
# Build paths are mapped out of what is compiled (debug information,
# __FILE__), so that checkouts in different folders build the same bytes.
option(KOLVASH_DEBIAN_FLAGS "Compile and link with the flags of dpkg-buildflags" ON)
if(NOT KOLVASH_DEBIAN_FLAGS OR KOLVASH_SANITIZE)
    return()
endif()
if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    message(STATUS "Build type '${CMAKE_BUILD_TYPE}' is not optimised: no dpkg-buildflags")
    return()
endif()
find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS_PROGRAM)
    message(STATUS "dpkg-buildflags not found (dpkg-dev): the compiler's own flags only")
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
string(JOIN " " shown ${cppflags} ${cxxflags} ${ldflags})
message(STATUS "dpkg-buildflags: ${shown}")
