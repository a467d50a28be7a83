#pragma once
// The level chooser on the start scene's "SceneMover". It outlives every scene load, so its
// two draw pools last for the whole run of the program. It maps the endless level number to
// one of the ten level scenes: levels 1 to 10 play their own scene; above 10, odd levels draw
// from pool 1 (scenes 1 to 5), even levels from pool 2 (scenes 6 to 10), and every multiple of
// ten plays the first scene left in pool 1 and refills both pools.
//
// Stored settings (the whole of the game's saved progress; their rules in stored_progress.h):
//   "level"        int     the next level to play (written after each win)
//   "diamond"      int     the diamond balance (written after each win and each loss)
//   "RandomLevel1" string  pool 1 as decimal numbers joined by "," ("" when empty)
//   "RandomLevel2" string  pool 2, likewise
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace game {

class ChangeScene : public pf::Component {
public:
    static constexpr const char* kTypeName = "ChangeScene";
    static constexpr int kSceneCount = 10;

    std::vector<int> listLevelRandomPart1;  // pool 1, in draw order
    std::vector<int> listLevelRandomPart2;  // pool 2

    // False when the game was started at a scene the player named: the chooser then only
    // reads the stored progress and stays for the next-level button.
    bool choosesFirstScene = true;

    void onCreated() override;
    // Reads the stored progress and loads the scene of the stored level.
    void onStart() override;

    // The scene number (1 to 10) for UIManager::level; draws from and refills the pools, and
    // logs "Level to Use: N".
    int GetLevelToPlay();
    // Stores both pools under "RandomLevel1" and "RandomLevel2".
    void doSaveRandomLevel();

    // "Level" followed by the scene number.
    static std::string sceneName(int sceneNumber);
    // "3,1,5"; "" for an empty pool.
    static std::string poolString(const std::vector<int>& pool);

private:
    void readStoredProgress();
    void readStoredPools();
    // Appends the scene numbers of a stored pool string; a piece that is not a scene number
    // is dropped and logged, so a damaged file cannot send the game to a missing scene.
    // True when a piece was dropped.
    bool readPool(std::string_view key, std::vector<int>& pool);
    void fillDefaultPools();
    int drawFrom(std::vector<int>& pool);
};

}  // namespace game
