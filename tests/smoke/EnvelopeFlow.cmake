# A red envelope on a nearly full line of a stored game, B version: the script completes the
# line, opens the envelope with a test video, keeps its amount with a second one and opens the
# cash-out screen, taking a screenshot at each step. The state dump holds the credited balance
# (a first envelope is worth 20 to 23 dollars) and every screenshot was written.
# cmake -DTESSERA=<binary> -DRECORD=<json> -DSCRIPT=<json> -DWORK=<folder> -P EnvelopeFlow.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
file(READ ${RECORD} record)
execute_process(COMMAND ${TESSERA} prefs --data-dir ${WORK}/data set MapData System.String ${record}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${TESSERA} prefs --data-dir ${WORK}/data set BlockPelorablock_pelora_help
                        System.Int32 3
                COMMAND_ERROR_IS_FATAL ANY)
# The B version: the install-attribution flag in the engine's own store.
file(WRITE ${WORK}/data/engine-storage.json "{\"GetUnityAttributeTo\": 1}\n")
execute_process(
    COMMAND ${TESSERA} --offscreen --seconds 33 --variant 10 --seed 3 --script ${SCRIPT}
            --data-dir ${WORK}/data --device-id envelope-flow --dump-state ${WORK}/state.json
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tessera exited with ${result}")
endif()
file(READ ${WORK}/state.json state)
if(NOT state MATCHES "\"cash\": 2[0-3]\\.[0-9]")
    message(FATAL_ERROR "no first envelope's amount was credited:\n${state}")
endif()
if(NOT state MATCHES "\"items\": \\[\\]")
    message(FATAL_ERROR "the red envelope is still on the board:\n${state}")
endif()
file(GLOB shots ${WORK}/*.png)
list(LENGTH shots count)
if(NOT count EQUAL 8)
    message(FATAL_ERROR "expected 8 screenshots, found ${count}: ${shots}")
endif()
