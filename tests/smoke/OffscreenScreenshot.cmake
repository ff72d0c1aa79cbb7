# Runs `tessera --offscreen --seconds 1 --screenshot OUT` and checks that OUT is a 720 x 1280 PNG.
# cmake -DTESSERA=<binary> -DOUT=<png> -DDATA_DIR=<folder> -P OffscreenScreenshot.cmake
file(REMOVE ${OUT})
execute_process(
    COMMAND ${TESSERA} --offscreen --seconds 1 --screenshot ${OUT} --data-dir ${DATA_DIR}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tessera --offscreen exited with ${result}")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
# PNG: 8-byte signature, then the IHDR chunk whose data starts with width and height (big-endian).
file(READ ${OUT} signature LIMIT 8 HEX)
file(READ ${OUT} size OFFSET 16 LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${OUT} is not a PNG")
endif()
if(NOT size STREQUAL "000002d000000500")
    message(FATAL_ERROR "${OUT} is not 720 x 1280 (IHDR size ${size})")
endif()
