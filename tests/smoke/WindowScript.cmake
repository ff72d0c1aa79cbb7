# A script replays in a real window too (SDL's dummy video driver, real time): the first
# tutorial move of the script is played, as it is offscreen.
# cmake -DTESSERA=<binary> -DSCRIPT=<json> -DWORK=<folder> -P WindowScript.cmake
file(REMOVE_RECURSE ${WORK})
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
    COMMAND ${TESSERA} --seconds 6 --variant 10 --script ${SCRIPT} --data-dir ${WORK}/data
            --device-id window-script --dump-state ${WORK}/state.json
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tessera in a window exited with ${result}")
endif()
file(READ ${WORK}/state.json state)
string(FIND "${state}" "\"countHelp\": 1" played)
if(played EQUAL -1)
    message(FATAL_ERROR "the script's first move was not played in the window:\n${state}")
endif()
