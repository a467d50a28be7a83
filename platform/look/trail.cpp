#include "platform/look/trail.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace pf {

void Trail::onFrame() {
    if (!emitting && points_.empty()) return;  // most trails, most of the time
    const double now = engine().time.now;
    std::size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].at > time) ++expired;
    if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (emitting) points_.push_back({object().position(), now});
}

}  // namespace pf
