# A first start from the loading screen, the tutorial and 17 more moves (SCRIPT, seed 42): the
# console shows no error line and no component's trace, while the data folder's log file has
# every line at its level, after its time. With --verbose the console shows the traces too. A
# window's start is as quiet.
# cmake -DTESSERA=<binary> -DSCRIPT=<json> -DWORK=<folder> -P QuietConsole.cmake
file(REMOVE_RECURSE ${WORK})

function(play name)
    execute_process(
        COMMAND ${TESSERA} --offscreen --seconds 54 --seed 42 --script ${SCRIPT}
                --data-dir ${WORK}/${name} --device-id quiet-console --dump-state ${WORK}/${name}.json
                ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tessera ${ARGN} exited with ${result}:\n${err}")
    endif()
    file(READ ${WORK}/${name}.json state)
    string(FIND "${state}" "\"score\": 200," played)
    if(played EQUAL -1)
        message(FATAL_ERROR "the script did not play its 20 moves:\n${state}")
    endif()
    set(console "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_line text where what)
    string(FIND "${text}" "${what}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "no \"${what}\" in the ${where}:\n${text}")
    endif()
endfunction()

play(quiet)
string(REGEX MATCHALL "\\[error\\][^\n]*" errors "${console}")
list(LENGTH errors error_count)
if(NOT error_count EQUAL 0)
    message(FATAL_ERROR "${error_count} error lines on the console of a clean run:\n${console}")
endif()
string(FIND "${console}" "aaa" trace)
if(NOT trace EQUAL -1)
    message(FATAL_ERROR "a component's trace on the console of a clean run:\n${console}")
endif()
file(READ ${WORK}/quiet/tessera.log log)
foreach(line "[error] start完成!!!!" "[error] InitOver完成!!!!" "[error] getvide,True"
             "[error] inter 准备显示" "[info] 消除一行" "[error] aaa1\n" "[error] aaa17\n")
    expect_line("${log}" "log file" "${line}")
endforeach()
# The log file's lines start with their UTC time; the console's do not.
set(d "[0-9]")
set(stamp "${d}${d}${d}${d}-${d}${d}-${d}${d}T${d}${d}:${d}${d}:${d}${d}\\.${d}${d}${d}Z")
if(NOT log MATCHES "^${stamp} \\[" OR NOT log MATCHES "\n${stamp} \\[error\\] aaa1\n")
    message(FATAL_ERROR "log file lines without their time:\n${log}")
endif()
if(console MATCHES "${stamp}")
    message(FATAL_ERROR "a time on the console:\n${console}")
endif()

play(verbose --verbose)
expect_line("${console}" "console with --verbose" "[error] inter 准备显示")
expect_line("${console}" "console with --verbose" "[error] aaa17")

# A window's start says nothing on the console; its log file names the renderer it chose.
file(REMOVE_RECURSE ${WORK}/window)
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(COMMAND ${TESSERA} --seconds 2 --data-dir ${WORK}/window
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "a window's clean start exited with ${result}, saying:\n${out}${err}")
endif()
file(READ ${WORK}/window/tessera.log log)
expect_line("${log}" "window's log file" "[info] sdl: ")
