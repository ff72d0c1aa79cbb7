# A stored game at a dead end, replayed with a script that declines the revive: the state dump
# names the scene and the open popup at the revive offer, the game-over screen and the new-best
# screen.
# cmake -DTESSERA=<binary> -DRECORD=<json> -DSCRIPT=<json> -DWORK=<folder> -P EndScreens.cmake
file(READ ${RECORD} record)
foreach(stop IN ITEMS "4:7" "8.5:2" "11.5:10")
    string(REPLACE ":" ";" pair ${stop})
    list(GET pair 0 seconds)
    list(GET pair 1 popup)
    set(data ${WORK}/${seconds})
    file(REMOVE_RECURSE ${data})
    execute_process(COMMAND ${TESSERA} prefs --data-dir ${data} set MapData0808 System.String
                            ${record}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${TESSERA} prefs --data-dir ${data} set BlockPelorablock_pelora_help
                            System.Int32 3
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${TESSERA} --offscreen --seconds ${seconds} --variant 8 --seed 7 --script ${SCRIPT}
                --data-dir ${data} --device-id replay-test --dump-state ${data}/state.json
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tessera exited with ${result} after ${seconds} s")
    endif()
    file(READ ${data}/state.json state)
    foreach(expected "\"scene\": \"GamePlay\"" "\"idPopup\": ${popup}")
        string(FIND "${state}" "${expected}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "after ${seconds} s the state lacks ${expected}:\n${state}")
        endif()
    endforeach()
endforeach()
