/*
 * Records the object's position frame by frame while emitting and drops points that have grown too
 * old. The frame step pauses itself once it has nothing to do, and `setEmitting` wakes it.
 */
#include "platform/look/trail.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace pf {

void Trail::registerFields(ComponentType& type) {
    type.field<&Trail::emitting_>("emitting")
        .field<&Trail::color>("color")
        .field<&Trail::width>("width")
        .field<&Trail::time>("time");
}

void Trail::setEmitting(bool on) {
    emitting_ = on;
    if (on) resumeFrameSteps();
}

void Trail::onFrame() {
    // Points left after emission stops must still age out, so both conditions are needed before
    // pausing.
    if (!emitting_ && points_.empty()) {  // most trails, most of the time
        pauseFrameSteps();
        return;
    }
    const double now = engine().time.now;
    // Points are appended in time order, so the expired ones are all at the front.
    std::size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].at > time) ++expired;
    if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (emitting_) points_.push_back({object().position(), now});
}

}  // namespace pf
