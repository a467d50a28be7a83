#pragma once
// A level played in-process as `retinue run` plays it: the shipped content, the settings and
// analytics in memory, a quiet log, and the static fields that outlive a level reset around
// each test.
#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/meta/ui_manager.h"
#include "tests/support/quiet_session.h"

namespace leveltest {

inline app::SessionOptions quietOptions() { return testsupport::quietSessionOptions(); }

inline void resetStatics() {
    game::UIManager::level = 1;
    game::UIManager::diamond = 0;
    game::QueenHandler::activeBridge = nullptr;
    game::QueenHandler::temporaryMinus = 0;
}

}  // namespace leveltest
