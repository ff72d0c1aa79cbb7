#pragma once
// Kill-safety of a write: a forked child repeats `write` in a loop and is killed with SIGKILL at
// moments spread over one write, `rounds` times; after each kill `check` looks at what is on
// disk. Only where the kill lands depends on the clock, never the outcome a check expects.

#include <functional>

namespace tessera::test {

void KillDuringWrites(int rounds, const std::function<void(int i)>& write,
                      const std::function<void(int round)>& check);

}  // namespace tessera::test
