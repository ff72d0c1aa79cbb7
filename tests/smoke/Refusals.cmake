# Starts that cannot work are refused with exit status 2 and a message, and store nothing: not
# even the data folder or its cache folder is made; nor do the preferences tool's readings. A
# stored value of the wrong type does not stop a start.
# cmake -DTESSERA=<binary> -DWORK=<folder> -P Refusals.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/bad-settings.json "{\"link_rate\": ")
file(WRITE ${WORK}/list-settings.json "[1, 2]")
file(WRITE ${WORK}/a-file "not a folder")
file(WRITE ${WORK}/bad-script.json "[{\"t\": \"soon\"}]")
file(WRITE ${WORK}/broken-script.json "[{\"t\": 1,\n  \"key\": \"back\"\n  \"t\": 2}]")

function(expect_no_data_folder what)
    if(EXISTS ${WORK}/data)
        file(GLOB_RECURSE stored LIST_DIRECTORIES true ${WORK}/data/*)
        message(FATAL_ERROR "${what}: the data folder was made: ${WORK}/data ${stored}")
    endif()
endfunction()

function(expect_refusal what message)
    execute_process(
        COMMAND ${TESSERA} --offscreen --seconds 1 --device-id refusals ${ARGN}
        RESULT_VARIABLE result ERROR_VARIABLE err)
    if(NOT result EQUAL 2)
        message(FATAL_ERROR "${what}: exit status ${result}, not 2\n${err}")
    endif()
    string(FIND "${err}" "${message}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${what}: no \"${message}\" in:\n${err}")
    endif()
    expect_no_data_folder("${what}")
endfunction()

expect_refusal("bad settings"
    "bad-settings.json is not valid JSON (line 1, column 15: syntax error"
    --data-dir ${WORK}/data --settings ${WORK}/bad-settings.json)
expect_refusal("settings not an object" "list-settings.json is not a JSON object; not starting"
    --data-dir ${WORK}/data --settings ${WORK}/list-settings.json)
expect_refusal("missing settings" "there is no settings file"
    --data-dir ${WORK}/data --settings ${WORK}/none.json)
expect_refusal("missing assets" "the assets folder"
    --data-dir ${WORK}/data --assets ${WORK}/no-assets)
expect_refusal("bad script" "is not usable"
    --data-dir ${WORK}/data --script ${WORK}/bad-script.json)
expect_refusal("broken script"
    "broken-script.json is not usable: it is not valid JSON (line 3, column 5: syntax error"
    --data-dir ${WORK}/data --script ${WORK}/broken-script.json)
expect_refusal("missing script" "cannot read the script"
    --data-dir ${WORK}/data --script ${WORK}/none.json)
expect_refusal("data folder is a file" "is not a folder" --data-dir ${WORK}/a-file)
file(READ ${WORK}/a-file kept)
if(NOT kept STREQUAL "not a folder")
    message(FATAL_ERROR "the file named as data folder was changed")
endif()

foreach(reading "dump" "get BEST")
    separate_arguments(words UNIX_COMMAND "${reading}")
    execute_process(COMMAND ${TESSERA} prefs ${words} --data-dir ${WORK}/data
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    expect_no_data_folder("prefs ${reading}")
endforeach()

# A best score stored as text, past the tutorial: the game starts and plays.
execute_process(COMMAND ${TESSERA} prefs set BlockPelorablock_pelora_help System.Int32 3
                        --data-dir ${WORK}/data --device-id refusals RESULT_VARIABLE r1)
execute_process(COMMAND ${TESSERA} prefs set BEST System.String abc
                        --data-dir ${WORK}/data --device-id refusals RESULT_VARIABLE r2)
execute_process(
    COMMAND ${TESSERA} --offscreen --seconds 4 --data-dir ${WORK}/data --device-id refusals
            --dump-state ${WORK}/state.json
    RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0 OR NOT result EQUAL 0)
    message(FATAL_ERROR "a wrong-typed best score stopped the game (${r1} ${r2} ${result}):\n${err}")
endif()
