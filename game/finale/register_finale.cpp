/*
 * Lets content files set the strength bar's label and arrow; its power range is left out, as
 * setMinMax computes it.
 */
#include "game/registration.h"

#include "game/finale/str_bar_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/text/text_label.h"

namespace game {

void registerFinaleComponents(pf::Registry& reg) {
    reg.add<StrBarController>()
        .field<&StrBarController::text>("text")
        .field<&StrBarController::arrow>("arrow");
}

}  // namespace game
