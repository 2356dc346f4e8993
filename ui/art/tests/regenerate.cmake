# Runs the generator into a scratch directory and checks that it gives back
# every committed picture, icon and the contact sheet byte for byte, and
# nothing else.
#   cmake -DGENERATOR=... -DSOURCE=<repository> -DOUT=<scratch> -P regenerate.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${GENERATOR}" "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${status}")
endif()

set(places ui/art/pictures ui/art/glyphs.txt ui/art/icons ui/art/hicolor docs/tiles.png)
set(generated "")
set(committed "")
foreach(place IN LISTS places)
    file(GLOB_RECURSE g RELATIVE "${OUT}" "${OUT}/${place}" "${OUT}/${place}/*")
    file(GLOB_RECURSE c RELATIVE "${SOURCE}" "${SOURCE}/${place}" "${SOURCE}/${place}/*")
    list(APPEND generated ${g})
    list(APPEND committed ${c})
endforeach()
list(SORT generated)
list(SORT committed)
if(NOT generated STREQUAL committed)
    message(FATAL_ERROR "generated files:\n${generated}\ncommitted files:\n${committed}")
endif()
list(LENGTH generated count)
if(count LESS 100)
    message(FATAL_ERROR "only ${count} files generated")
endif()

set(differing "")
foreach(f IN LISTS generated)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${f}" "${SOURCE}/${f}"
                    RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing "${f}")
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "differ from the generator's output (rerun kolvash-artgen on the "
                        "repository root):\n${differing}")
endif()
