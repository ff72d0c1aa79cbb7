# Installs the build into a fresh prefix and runs the installed game from there: it must start
# offscreen and take a screenshot, reading its assets from <prefix>/share/tessera.
# cmake -DBUILD=<build folder> -DWORK=<folder> -P Install.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with ${result}")
endif()
foreach(installed bin/tessera share/tessera/settings.json share/tessera/Help/help_start_0.json
        share/applications/tessera.desktop share/icons/hicolor/256x256/apps/tessera.png)
    if(NOT EXISTS ${WORK}/prefix/${installed})
        message(FATAL_ERROR "nothing installed at ${installed}")
    endif()
endforeach()

set(ENV{TESSERA_ASSETS} "")
execute_process(
    COMMAND ${WORK}/prefix/bin/tessera --offscreen --seconds 1 --screenshot ${WORK}/shot.png
            --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/shot.png)
    message(FATAL_ERROR "the installed game did not run (${result}) or took no screenshot")
endif()

# Its settings are the installed ones: a font that is not there stops it.
file(WRITE ${WORK}/prefix/share/tessera/settings.json "{\"font_path\": \"/no/such/font.ttf\"}")
execute_process(
    COMMAND ${WORK}/prefix/bin/tessera --offscreen --seconds 1 --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
    message(FATAL_ERROR "the installed game did not read the installed settings")
endif()
