# Runs `cmake --install` of BUILD_DIR into the scratch directory STAGE (as
# DESTDIR, prefix /usr) and checks the files a desktop needs to list, start and
# show the game. Run by ctest as the packaging_install test.
cmake_minimum_required(VERSION 3.25)

set(prefix /usr)
file(REMOVE_RECURSE ${STAGE})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE status
    OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(root ${STAGE}${prefix})

function(expect_file relative)
    if(NOT EXISTS ${root}/${relative})
        message(SEND_ERROR "not installed: ${prefix}/${relative}")
    endif()
endfunction()

# A PNG's width and height are the big-endian words at bytes 16 and 20.
function(expect_png_size relative size)
    file(READ ${root}/${relative} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(SEND_ERROR "${relative} is ${width} x ${height}, not ${size} x ${size}")
    endif()
endfunction()

expect_file(${DATADIR}/applications/${APP_ID}.desktop)
expect_file(${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
foreach(size IN LISTS ICON_SIZES)
    set(icon ${DATADIR}/icons/hicolor/${size}x${size}/apps/kolvash.png)
    expect_file(${icon})
    if(EXISTS ${root}/${icon})
        expect_png_size(${icon} ${size})
    endif()
endforeach()

foreach(page kolvash kolvash-deal)
    expect_file(${MANDIR}/man6/${page}.6.gz)
endforeach()
# The programs and the desktop entry for /usr/games belong to the Debian
# package alone.
if(EXISTS ${root}/games)
    message(SEND_ERROR "a plain install made ${prefix}/games")
endif()

# The desktop entry starts `kolvash` from PATH: it must be what was installed.
if(WITH_PROGRAM)
    if(NOT EXISTS ${root}/${BINDIR}/kolvash OR IS_DIRECTORY ${root}/${BINDIR}/kolvash)
        message(SEND_ERROR "not installed: ${prefix}/${BINDIR}/kolvash")
    endif()
endif()
file(STRINGS ${root}/${DATADIR}/applications/${APP_ID}.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=kolvash")
    message(SEND_ERROR "desktop entry runs '${exec}', not kolvash")
endif()
