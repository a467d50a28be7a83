#include "game/meta/change_scene.h"

#include <algorithm>
#include <charconv>

#include "game/meta/stored_progress.h"
#include "game/meta/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/json/json_text.h"

namespace game {

namespace {

void appendRange(std::vector<int>& pool, int first, int last) {
    for (int n = first; n <= last; ++n) pool.push_back(n);
}

// Takes out one match at most; a value the pool does not hold leaves it as it was.
void removeFirstEqual(std::vector<int>& pool, int value) {
    auto it = std::find(pool.begin(), pool.end(), value);
    if (it != pool.end()) pool.erase(it);
}

// A piece of a stored pool string that is a whole decimal scene number, else nothing.
bool parseSceneNumber(std::string_view piece, int& out) {
    // from_chars skips no blanks and stops at the first character that is not a digit, so the test
    // against `end` rejects "3x", and " 3" or an empty piece fails outright. "12" parses but is
    // out of range.
    const char* end = piece.data() + piece.size();
    auto [rest, error] = std::from_chars(piece.data(), end, out);
    return error == std::errc{} && rest == end && out >= 1 && out <= ChangeScene::kSceneCount;
}

}  // namespace

void ChangeScene::onCreated() {
    listLevelRandomPart1.clear();
    listLevelRandomPart2.clear();
    // The pools live in this component, so its object has to survive the load that onStart
    // requests. A blueprint is left out.
    if (!object().isBlueprint()) world().keepAcrossLoads(&object());
}

void ChangeScene::onStart() {
    readStoredProgress();
    if (UIManager::level > 10) readStoredPools();
    // Started beside a level the player named, the pools are those stored after the previous
    // level's draw, as they would be after this level's draw had it been drawn.
    if (choosesFirstScene) world().requestLoad(sceneName(GetLevelToPlay()));
}

void ChangeScene::readStoredProgress() {
    pf::Settings& stored = engine().settings();
    if (stored.hasKey(kKeyLevel)) UIManager::level = stored.getInt(kKeyLevel, UIManager::level);
    if (stored.hasKey(kKeyDiamond)) UIManager::diamond = stored.getInt(kKeyDiamond, UIManager::diamond);
    if (UIManager::level < 1) {
        // Only a damaged or hand-edited file says this; there is no level before the first.
        engine().log.line("Stored level " + std::to_string(UIManager::level) + " is below 1: playing level 1");
        UIManager::level = 1;
    }
}

void ChangeScene::readStoredPools() {
    if (!engine().settings().hasKey(kKeyPool1)) {
        fillDefaultPools();
        return;
    }
    // An empty pool ("") is a pool like any other: the draw falls to the other pool or to the
    // level's last digit. A pool whose every piece was damaged is refilled instead, so that
    // damage alone never changes which scenes the draw can reach.
    if (readPool(kKeyPool1, listLevelRandomPart1) && listLevelRandomPart1.empty()) {
        engine().log.line("Stored pool RandomLevel1 holds no scene: using 1 to 5");
        appendRange(listLevelRandomPart1, 1, 5);
    }
    if (readPool(kKeyPool2, listLevelRandomPart2) && listLevelRandomPart2.empty()) {
        engine().log.line("Stored pool RandomLevel2 holds no scene: using 6 to 10");
        appendRange(listLevelRandomPart2, 6, 10);
    }
}

bool ChangeScene::readPool(std::string_view key, std::vector<int>& pool) {
    const std::string text = engine().settings().getString(key);
    bool dropped = false;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        const std::string_view piece = std::string_view(text).substr(from, comma - from);
        int scene = 0;
        if (parseSceneNumber(piece, scene))
            pool.push_back(scene);
        else if (!(piece.empty() && text.empty())) {
            dropped = true;
            engine().log.line("Stored pool " + std::string(key) + ": dropped \"" + pf::printable(piece) +
                              "\", not a scene number from 1 to 10");
        }
        from = comma + 1;
    }
    return dropped;
}

void ChangeScene::fillDefaultPools() {
    listLevelRandomPart1.clear();
    listLevelRandomPart2.clear();
    appendRange(listLevelRandomPart1, 1, 5);
    appendRange(listLevelRandomPart2, 6, 10);
}

// The pool must not be empty, which the callers check, and range() must leave out its upper bound
// for the index to fit. With 1 to 5 in the pool, position 2 returns scene 3 and takes out number
// 2, leaving 1,3,4,5. Position 0 takes out nothing.
int ChangeScene::drawFrom(std::vector<int>& pool) {
    const int position = engine().random.range(0, static_cast<int>(pool.size()));
    const int scene = pool[static_cast<std::size_t>(position)];
    // The position, not the scene, is taken out: only a position that is still a number of
    // the pool removes anything. This is how the level order has always been drawn.
    removeFirstEqual(pool, position);
    return scene;
}

// Each call may change the pools, so call it once per change of level; a retry reloads the active
// scene instead.
int ChangeScene::GetLevelToPlay() {
    // Without the floor of 1, level 0 would pass for a multiple of ten.
    const int level = std::max(1, UIManager::level);
    const int lastDigit = level % 10;
    // Also the fallback above level 10 when no branch below finds a scene: level 13 with both
    // pools empty plays scene 3.
    int scene = lastDigit;
    if (level <= 10) {
        if (lastDigit == 0) {
            appendRange(listLevelRandomPart1, 1, 5);
            appendRange(listLevelRandomPart2, 6, 10);
            scene = 10;
        }
    } else if (lastDigit != 0) {
        // Level 13 draws from pool 1 and level 14 from pool 2. An odd level that finds pool 1
        // empty goes on to pool 2.
        if (lastDigit % 2 == 1 && !listLevelRandomPart1.empty())
            scene = drawFrom(listLevelRandomPart1);
        else if (!listLevelRandomPart2.empty())
            scene = drawFrom(listLevelRandomPart2);
    } else {
        if (!listLevelRandomPart1.empty()) {
            scene = listLevelRandomPart1.front();
            removeFirstEqual(listLevelRandomPart1, 0);
        } else if (!listLevelRandomPart2.empty()) {
            scene = listLevelRandomPart2.front();
            removeFirstEqual(listLevelRandomPart2, 0);
        } else {
            scene = 10;
        }
        fillDefaultPools();
    }
    engine().log.line("Level to Use: " + std::to_string(scene));
    return scene;
}

void ChangeScene::doSaveRandomLevel() {
    pf::Settings& stored = engine().settings();
    stored.setString(kKeyPool1, poolString(listLevelRandomPart1));
    stored.setString(kKeyPool2, poolString(listLevelRandomPart2));
}

std::string ChangeScene::sceneName(int sceneNumber) { return "Level" + std::to_string(sceneNumber); }

std::string ChangeScene::poolString(const std::vector<int>& pool) {
    std::string out;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(pool[i]);
    }
    return out;
}

}  // namespace game
