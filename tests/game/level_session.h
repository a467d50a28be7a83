#pragma once
// A level played in-process as `retinue run` plays it: the shipped content, the settings and
// analytics in memory, a quiet log, and the static fields that outlive a level reset around
// each test.
#include <string_view>

#include "app/session.h"
#include "game/core/queen_handler.h"
#include "game/meta/ui_manager.h"

namespace leveltest {

inline app::SessionOptions quietOptions() {
    app::SessionOptions o;
    o.contentDir = RETINUE_CONTENT_DIR;
    o.inMemory = true;
    o.logSink = [](std::string_view) {};
    return o;
}

inline void resetStatics() {
    game::UIManager::level = 1;
    game::UIManager::diamond = 0;
    game::QueenHandler::activeBridge = nullptr;
    game::QueenHandler::temporaryMinus = 0;
}

}  // namespace leveltest
