# Replays one script twice with the same seed on fresh data folders and checks that both runs
# end in the same state, and that the tutorial was played through.
# cmake -DTESSERA=<binary> -DSCRIPT=<json> -DWORK=<folder> -P Replay.cmake
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
    execute_process(
        COMMAND ${TESSERA} --offscreen --seconds 15 --variant 10 --seed 42 --script ${SCRIPT}
                --data-dir ${WORK}/${run} --device-id replay-test --dump-state ${WORK}/${run}.json
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tessera replay run ${run} exited with ${result}")
    endif()
    file(READ ${WORK}/${run}.json state_${run})
endforeach()
if(NOT state_a STREQUAL state_b)
    message(FATAL_ERROR "the same seed and script ended differently:\n${state_a}\n---\n${state_b}")
endif()
string(FIND "${state_a}" "\"countHelp\": 3" finished)
if(finished EQUAL -1)
    message(FATAL_ERROR "the replay did not finish the tutorial:\n${state_a}")
endif()
