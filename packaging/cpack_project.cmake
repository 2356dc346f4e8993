# Read by cpack while it makes the package (CPACK_PROJECT_CONFIG_FILE). Every
# time stamp in the package, and the gzip headers CPack writes, come from
# SOURCE_DATE_EPOCH: unless the environment sets it, the date of the last
# commit, else (outside a git checkout) the date of the changelog's entry. So
# two builds of one commit make the same package, byte for byte.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
endif()
foreach(command "git;-C;${CPACK_KOLVASH_SOURCE_DIR};log;-1;--format=%ct"
                "dpkg-parsechangelog;-l;${CPACK_KOLVASH_SOURCE_DIR}/packaging/debian/changelog;-STimestamp")
    execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE epoch
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${epoch})
        return()
    endif()
endforeach()
message(WARNING "No commit or changelog date found: the package carries today's times")
