/*
 * Adds CrowdController, the component the queen drives on each follower, to the registry and ties
 * its members to string names in one chained call. The string is independent of the member
 * pointer, so renaming a member in the class leaves the registered name as it was unless the
 * string is edited too.
 */
#include "game/registration.h"

#include "game/core/crowd_controller.h"
#include "game/meta/audio_manager.h"
#include "platform/anim/animation_player.h"
#include "platform/scene/scene_object.h"

namespace game {

void registerCrowdComponents(pf::Registry& reg) {
    using C = CrowdController;
    // bridgeIn and audioManager also appear in the queen's list, but here they bind to this
    // class's own members, so a change to one list does not carry over to the other.
    reg.add<C>()
        .field<&C::baseLocalPosition>("baseLocalPosition")
        .field<&C::animator>("animator")
        .field<&C::state>("state")
        .field<&C::targetPos>("targetPos")
        .field<&C::startRunningPos>("startRunningPos")
        .field<&C::timeRunning>("timeRunning")
        .field<&C::targetWidth>("targetWidth")
        .field<&C::changeWidth>("changeWidth")
        .field<&C::timeChangeWidth>("timeChangeWidth")
        .field<&C::startWidth>("startWidth")
        .field<&C::widthSize>("widthSize")
        .field<&C::attackTarget>("attackTarget")
        .field<&C::targetDegree>("targetDegree")
        .field<&C::tipeAnim>("tipeAnim")
        .field<&C::bridgeIn>("bridgeIn")
        .field<&C::audioManager>("audioManager")
        .field<&C::wallSuccess>("wallSuccess")
        .field<&C::targetObject>("targetObject")
        .field<&C::centerX>("centerX")
        .field<&C::bridgeZStart>("bridgeZStart")
        .field<&C::funnelCrowd>("funnelCrowd")
        .field<&C::startPosSecond>("startPosSecond")
        .field<&C::pyramidRow>("pyramidRow")
        .field<&C::ps_crowdCombine>("ps_crowdCombine");
}

}  // namespace game
