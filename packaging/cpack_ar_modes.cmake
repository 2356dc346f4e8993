# Run by cpack once the package is made (CPACK_POST_BUILD_SCRIPTS). A .deb is
# an ar archive of three members; CPack gives each the mode of its temporary
# file, which follows the umask of whoever runs cpack (100664 under umask 002).
# dpkg-deb writes 100644 whatever the umask, and so does this: the package's
# bytes do not depend on the umask.
set(mode_file ${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode)
file(WRITE ${mode_file} "100644  ")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE ${deb} size)
    set(header 8) # after the archive's "!<arch>\n"
    while(header LESS size)
        # A member's header: name (16 bytes), time (12), owner (6), group (6),
        # mode (8), size (10), "`\n".
        file(READ ${deb} fields OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${fields}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_at "${header} + 40")
        execute_process(COMMAND dd of=${deb} bs=1 seek=${mode_at} conv=notrunc status=none
            INPUT_FILE ${mode_file} COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
