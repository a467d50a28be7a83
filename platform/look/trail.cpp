#include "platform/look/trail.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace pf {

void Trail::onFrame() {
    const double now = engine().time.now;
    while (!points_.empty() && now - points_.front().at > time) points_.pop_front();
    if (emitting) points_.push_back({object().position(), now});
}

}  // namespace pf
