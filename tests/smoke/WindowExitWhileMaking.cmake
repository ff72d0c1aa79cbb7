# A window run on a first start (empty caches) that ends while the sounds are still being
# synthesised ahead and pictures drawn: the workers stop before the program ends, so it exits
# cleanly (a worker left running while the statics go is what a sanitizer build reports here).
# The script's first touch plays the first sound, which starts the synthesis ahead, just
# before the run's end. Repeated: an exit races the workers.
# cmake -DTESSERA=<binary> -DSCRIPT=<json> -DWORK=<folder> -P WindowExitWhileMaking.cmake
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
# A window's run ends by the wall clock while the script runs on the game's clock, which lags
# on a busy machine: a run whose touch came too late to race anything is run again a second
# longer. Every run must exit cleanly; three must have raced.
set(seconds 4)
set(raced 0)
foreach(run RANGE 1 8)
    file(REMOVE_RECURSE ${WORK})
    execute_process(
        COMMAND ${TESSERA} --seconds ${seconds} --variant 10 --script ${SCRIPT}
                --data-dir ${WORK}/data --device-id window-exit
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "run ${run} (${seconds} s): tessera in a window exited with ${result}")
    endif()
    if(EXISTS ${WORK}/data/cache/sounds.cache)
        math(EXPR raced "${raced} + 1")
        if(raced EQUAL 3)
            return()
        endif()
    else()
        math(EXPR seconds "${seconds} + 1")
    endif()
endforeach()
message(FATAL_ERROR "only ${raced} of 8 runs made a sound ahead before they ended, so the exit "
                    "raced nothing often enough")
