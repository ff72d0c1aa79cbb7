/*
 * Forks a child that writes without end, times one of its writes through a pipe and kills it
 * partway into a later moment. The child sends one byte after each finished write, so the gap
 * between two bytes measures a write.
 */
#include "tests/support/KillLoop.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace tessera::test {

void KillDuringWrites(int rounds, const std::function<void(int i)>& write,
                      const std::function<void(int round)>& check) {
    for (int round = 0; round < rounds; ++round) {
        int written[2];
        ASSERT_EQ(pipe(written), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(written[0]);
            for (int i = 0;; ++i) {
                write(i);
                if (::write(written[1], "w", 1) != 1) {
                    _exit(1);
                }
            }
        }
        // With the parent's copy closed, a child that dies early gives end of file instead of a
        // read that blocks.
        close(written[1]);
        char byte = 0;
        ASSERT_EQ(read(written[0], &byte, 1), 1);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(read(written[0], &byte, 1), 1);
        const auto oneWrite = std::chrono::steady_clock::now() - start;
        // Round 3 waits 3/10 of the measured write; ten rounds sweep 0/10 to 9/10.
        std::this_thread::sleep_for(oneWrite * (round % 10) / 10);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(written[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        check(round);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace tessera::test
