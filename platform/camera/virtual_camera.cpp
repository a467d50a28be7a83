#include "platform/camera/virtual_camera.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pf {

void VirtualCamera::noteActive() {
    const std::uint64_t frame = engine().time.frameCount;
    if (!seen_ || frame > lastSeenFrame_ + 1) activation_ = frame + 1;  // + 1: 0 means never
    seen_ = true;
    lastSeenFrame_ = frame;
}

void VirtualCamera::onStart() { noteActive(); }
void VirtualCamera::onFrame() { noteActive(); }

VirtualCamera* liveCamera(World& world) {
    // Looked for every drawn frame among all objects, a crowd's thousands included: comparing
    // types is a load where a checked cast walks the class hierarchy.
    VirtualCamera* best = nullptr;
    for (const auto& obj : world.objects()) {
        if (obj->destroyed() || obj->isBlueprint() || !obj->activeInHierarchy()) continue;
        auto* cam = obj->getExactly<VirtualCamera>();
        if (!cam || !cam->enabled()) continue;
        cam->noteActive();
        // Objects are kept in creation order, so on a full tie the earlier one stays.
        if (!best || cam->priority > best->priority ||
            (cam->priority == best->priority && cam->activationOrder() > best->activationOrder()))
            best = cam;
    }
    return best;
}

}  // namespace pf
