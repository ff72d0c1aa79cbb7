# A window run on a first start (empty caches) that ends while the sounds are still being
# synthesised ahead and pictures drawn: the workers stop before the program ends, so it exits
# cleanly (a worker left running while the statics go is what a sanitizer build reports here).
# The script's first touch plays the first sound, which starts the synthesis ahead, just
# before the run's end. Repeated: an exit races the workers.
# cmake -DTESSERA=<binary> -DSCRIPT=<json> -DWORK=<folder> -P WindowExitWhileMaking.cmake
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
foreach(run RANGE 1 3)
    file(REMOVE_RECURSE ${WORK})
    execute_process(
        COMMAND ${TESSERA} --seconds 4 --variant 10 --script ${SCRIPT} --data-dir ${WORK}/data
                --device-id window-exit
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "run ${run}: tessera in a window exited with ${result}")
    endif()
    if(NOT EXISTS ${WORK}/data/cache/sounds.cache)
        message(FATAL_ERROR "run ${run}: no sound was made ahead, so the exit raced nothing")
    endif()
endforeach()
