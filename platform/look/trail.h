#pragma once
// A ribbon left behind the object while `emitting`: the component keeps the recent points
// (world position and time), and drops those older than `time`; the front end draws them.
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace pf {

class Trail : public Component {
    // First, so that it fills the base's tail padding.
    bool emitting_ = false;  // field "emitting"; set through setEmitting, which wakes the frame step

public:
    static constexpr const char* kTypeName = "Trail";

    Color color;
    float width = 0.3f;   // world units at the head; the ribbon narrows to nothing at the tail
    float time = 0.5f;    // seconds a point stays

    struct Point {
        Vec3 position;
        double at;
    };
    const std::vector<Point>& points() const { return points_; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool on);
    void clear() { points_.clear(); }

    void onFrame() override;

    static void registerFields(ComponentType& type);

private:
    // A vector, not a deque: an idle trail (most of them) then holds no heap at all.
    std::vector<Point> points_;
};

}  // namespace pf
