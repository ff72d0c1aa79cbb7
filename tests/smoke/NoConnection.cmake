# With the default settings a whole offscreen game (the replayed tutorial and the moves after
# it) opens no network connection and sends no datagram: every system call that could reach
# another machine is traced, and none may name an IPv4 or IPv6 address.
# cmake -DTESSERA=<binary> -DSCRIPT=<json> -DWORK=<folder> -P NoConnection.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(STRACE strace REQUIRED)
# LeakSanitizer cannot run under ptrace; the other checks of a sanitizer build still do.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(
    COMMAND ${STRACE} -f -qq -e trace=connect,sendto,sendmsg,sendmmsg -o ${WORK}/calls.txt
            ${TESSERA} --offscreen --seconds 20 --variant 10 --seed 7 --script ${SCRIPT}
            --data-dir ${WORK}/data --device-id no-connection-test
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the traced game exited with ${result}")
endif()
if(NOT EXISTS ${WORK}/calls.txt)
    message(FATAL_ERROR "strace wrote no trace (is ptrace allowed here?)")
endif()
file(STRINGS ${WORK}/calls.txt network REGEX "AF_INET")
if(network)
    string(JOIN "\n" lines ${network})
    message(FATAL_ERROR "the game reached for the network:\n${lines}")
endif()
