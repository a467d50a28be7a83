// The end of a fight: the body is hidden and only its death effect shows.
#include "game/core/crowd_controller.h"

#include "game/core/scene_effects.h"
#include "platform/scene/scene_object.h"

namespace game {

pf::Routine CrowdController::ChangeToDead(pf::SceneObject* toChange, float delay, bool isPlayer) {
    co_await pf::seconds(delay);
    if (!toChange) co_return;
    playOn(toChange, "idle");
    if (isPlayer) {
        setChildActive(toChange, "ps_DeadBlue", true);
        setChildActive(toChange, "ps_fightSmall", false);
    } else {
        setChildActive(toChange, "ps_DeadBrown", true);
    }
    setChildActive(toChange, "gymnist", false);
    setChildActive(toChange, "Human", false);
}

}  // namespace game
