#include "screens/DataServer.h"

#include "infra/SceneInstance.h"
#include "screens/LeaderBoard.h"

void DataServer::Awake() {
    RegisterKeptAcrossLoads(instance, *this);
}

void DataServer::Request(int32_t idAction) {
    if (idAction != kRequestShowBoard) {
        return;
    }
    if (LeaderBoard* board = LeaderBoard::instance.get()) {
        board->Show();
    }
}
