# With no --data-dir, `tessera prefs` reads and writes the store the game itself keeps in the
# user's data home: $XDG_DATA_HOME/tessera when that is set, else ~/.local/share/tessera. A value
# set there is kept by a game run, whose own first-start values the tool then reads; the tool
# says nothing on the console and makes no folder of another name.
# cmake -DTESSERA=<binary> -DWORK=<folder> -P PrefsHomeFolder.cmake
file(REMOVE_RECURSE ${WORK})

# Runs the binary under a HOME of the test's own, with XDG_DATA_HOME set to `data_home` or
# unset when that is empty; the output is left in `out` and the error output in `err`.
function(run home data_home)
    set(unset --unset=XDG_CACHE_HOME --unset=XDG_CONFIG_HOME)
    set(env HOME=${home})
    if(data_home)
        list(APPEND env XDG_DATA_HOME=${data_home})
    else()
        list(APPEND unset --unset=XDG_DATA_HOME)
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${unset} ${env} ${TESSERA} ${ARGN} --device-id prefs-home
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    list(JOIN ARGN " " words)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tessera ${words} exited with ${result}:\n${out}${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(prefs home data_home)
    run(${home} "${data_home}" prefs ${ARGN})
    list(JOIN ARGN " " words)
    if(NOT err STREQUAL "")
        message(FATAL_ERROR "tessera prefs ${words} wrote to the console:\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_value home data_home key value)
    prefs(${home} "${data_home}" get ${key})
    if(NOT out STREQUAL "${value}\n")
        message(FATAL_ERROR "prefs get ${key}: \"${out}\", not \"${value}\"")
    endif()
endfunction()

set(lift_key BlockPelora_comfort_lift)
set(music_key BlockPelorablock3d_key_music)  # stored by the game at its first start

foreach(case home xdg)
    set(root ${WORK}/${case})
    set(home ${root}/home)
    file(MAKE_DIRECTORY ${home})
    if(case STREQUAL "xdg")
        set(data_home ${root}/data-home)
        set(folder ${data_home}/tessera)
    else()
        set(data_home "")
        set(folder ${home}/.local/share/tessera)
    endif()

    prefs(${home} "${data_home}" set ${lift_key} System.Single 3.3)
    if(NOT EXISTS ${folder}/PlayerPrefs.txt)
        file(GLOB_RECURSE made LIST_DIRECTORIES true ${root}/*)
        message(FATAL_ERROR "${case}: no store in ${folder}; made: ${made}")
    endif()

    run(${home} "${data_home}" --offscreen --seconds 1)
    expect_value(${home} "${data_home}" ${lift_key} 3.3)
    expect_value(${home} "${data_home}" ${music_key} 1)

    file(GLOB_RECURSE others LIST_DIRECTORIES true ${root}/*)
    list(FILTER others INCLUDE REGEX "/unnamed[^/]*$")
    if(others)
        message(FATAL_ERROR "${case}: a folder of another name was made: ${others}")
    endif()
    if(case STREQUAL "xdg" AND EXISTS ${home}/.local/share)
        message(FATAL_ERROR "xdg: something was kept under ${home}/.local/share")
    endif()
endforeach()
