#include "board/TimeAdd.h"

#include "board/PoolAddTime.h"

void TimeAdd::Fly() {
    if (PoolAddTime* holder = PoolAddTime::instance.get()) {
        holder->PoolObject(this, 0);
    }
}
