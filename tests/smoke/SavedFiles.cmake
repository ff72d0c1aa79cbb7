# Plays fixed games (seed, script, variant, stored start) and compares what they leave behind, the
# preferences file, the engine's own store and the state dump, byte for byte with the files
# recorded in tests/fixtures/saved/<case>/. A change that alters a saved byte shows here; when it
# is meant, record again with -DRECORD_FIXTURES=ON and commit the new files with the change.
# cmake -DTESSERA=<binary> -DFIXTURES=<folder> -DREPLAYS=<folder> -DWORK=<folder>
#       [-DRECORD_FIXTURES=ON] -P SavedFiles.cmake
cmake_policy(SET CMP0007 NEW)  # keep the empty fields of a case
file(REMOVE_RECURSE ${WORK})

# A case: name | variant ("" starts on the loading screen) | tutorial done first (yes, no) | seed
# | seconds | script | key of a stored game | the stored game's record
set(cases
    "loading_screen||no|42|15|first_moves.json||"
    "tutorial|10|no|42|15|first_moves.json||"
    "classic_10|10|yes|42|15|first_moves.json||"
    "classic_8|8|yes|42|15|free_moves.json||"
    "timed|9|yes|42|15|free_moves.json||"
    "bombs|11|yes|42|15|free_moves.json||"
    "end_screens|8|yes|7|11.5|decline_revive.json|MapData0808|dead_end_0808.json"
    "envelope|10|yes|3|33|envelope_flow.json|MapData|envelope_line.json")

set(saved_files PlayerPrefs.txt engine-storage.json state.json)
set(failures "")
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 variant)
    list(GET fields 2 tutorial_done)
    list(GET fields 3 seed)
    list(GET fields 4 seconds)
    list(GET fields 5 script)
    list(GET fields 6 stored_key)
    list(GET fields 7 stored_record)
    set(data ${WORK}/${name})
    file(MAKE_DIRECTORY ${data})
    # The advertising identifier is random per installation: give each run the same one.
    set(engine_store "{\"advertising_id\": \"00000000-0000-4000-8000-000000000000\"")
    if(name STREQUAL "envelope")
        string(APPEND engine_store ", \"GetUnityAttributeTo\": 1")  # the B version
    endif()
    file(WRITE ${data}/engine-storage.json "${engine_store}}\n")
    set(prefs "")
    if(tutorial_done)
        list(APPEND prefs "BlockPelorablock_pelora_help:System.Int32:3")
    endif()
    if(variant STREQUAL "9" OR variant STREQUAL "11")
        list(APPEND prefs "BlockPelorablock_tip_boomb:System.Boolean:true"
             "BlockPelorablock_tip_time:System.Boolean:true")
    endif()
    if(NOT stored_key STREQUAL "")
        file(READ ${REPLAYS}/${stored_record} record)
        execute_process(COMMAND ${TESSERA} prefs --data-dir ${data} set ${stored_key} System.String
                                ${record}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    foreach(setting IN LISTS prefs)
        string(REPLACE ":" ";" setting "${setting}")
        execute_process(COMMAND ${TESSERA} prefs --data-dir ${data} set ${setting}
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    set(variant_args "")
    if(NOT variant STREQUAL "")
        set(variant_args --variant ${variant})
    endif()
    execute_process(
        COMMAND ${TESSERA} --offscreen --seconds ${seconds} ${variant_args} --seed ${seed}
                --script ${REPLAYS}/${script} --data-dir ${data} --device-id saved-files
                --dump-state ${data}/state.json
        WORKING_DIRECTORY ${data}
        OUTPUT_QUIET ERROR_QUIET
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "case ${name}: tessera exited with ${result}")
    endif()
    foreach(saved IN LISTS saved_files)
        set(expected ${FIXTURES}/${name}/${saved})
        if(RECORD_FIXTURES)
            file(MAKE_DIRECTORY ${FIXTURES}/${name})
            file(COPY_FILE ${data}/${saved} ${expected})
            continue()
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${data}/${saved} ${expected}
                        RESULT_VARIABLE differs)
        if(NOT differs EQUAL 0)
            list(APPEND failures "${name}/${saved}")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "saved files differ from their fixtures (see ${WORK}): ${failures}")
endif()
