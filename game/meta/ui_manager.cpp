#include "game/meta/ui_manager.h"

namespace game {

int UIManager::level = 1;
int UIManager::power = 1;
int UIManager::diamond = 0;

void UIManager::UpdateAmountDiamond() {}

}  // namespace game
