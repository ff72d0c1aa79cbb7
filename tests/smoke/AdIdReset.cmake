# `tessera ad-id reset` gives the installation in the data folder a new advertising identifier,
# kept in the engine's store, and a second reset another one.
# cmake -DTESSERA=<binary> -DWORK=<folder> -P AdIdReset.cmake
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
    execute_process(COMMAND ${TESSERA} ad-id reset --data-dir ${WORK} RESULT_VARIABLE result
                    OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tessera ad-id reset exited with ${result}")
    endif()
    file(READ ${WORK}/engine-storage.json store)
    string(JSON id_${run} GET "${store}" advertising_id)
    string(LENGTH "${id_${run}}" length)
    if(NOT length EQUAL 36 OR NOT id_${run} MATCHES "^[0-9a-f]+-[0-9a-f]+-4[0-9a-f]+-[0-9a-f]+-[0-9a-f]+$")
        message(FATAL_ERROR "not an identifier: ${id_${run}}")
    endif()
endforeach()
if(id_a STREQUAL id_b)
    message(FATAL_ERROR "a reset kept the identifier ${id_a}")
endif()
