# Replays one script twice with the same seed on fresh data folders and checks that both runs
# end in the same state. From a first start (no VARIANT) the script must play the tutorial
# through; with VARIANT the runs start past the tutorial and its item tips, in that variant.
# cmake -DTESSERA=<binary> -DSCRIPT=<json> -DWORK=<folder> [-DVARIANT=<id>] -P Replay.cmake
file(REMOVE_RECURSE ${WORK})
set(variant_args --variant 10)  # straight into the play scene
if(DEFINED VARIANT)
    set(variant_args --variant ${VARIANT})
endif()
foreach(run a b)
    if(DEFINED VARIANT)
        foreach(setting "BlockPelorablock_pelora_help;System.Int32;3"
                        "BlockPelorablock_tip_boomb;System.Boolean;true"
                        "BlockPelorablock_tip_time;System.Boolean;true")
            execute_process(COMMAND ${TESSERA} prefs set ${setting} --data-dir ${WORK}/${run}
                            RESULT_VARIABLE result)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "tessera prefs set ${setting} exited with ${result}")
            endif()
        endforeach()
    endif()
    execute_process(
        COMMAND ${TESSERA} --offscreen --seconds 15 --seed 42 --script ${SCRIPT} ${variant_args}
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
if(DEFINED VARIANT)
    string(FIND "${state_a}" "\"variant\": ${VARIANT}," in_variant)
    string(FIND "${state_a}" "\"score\": 0," no_score)
    if(in_variant EQUAL -1 OR NOT no_score EQUAL -1)
        message(FATAL_ERROR "the replay did not play variant ${VARIANT}:\n${state_a}")
    endif()
endif()
