#pragma once
// A press target on its object's ScreenRect: a pointer going down inside it, while the button
// is enabled on an active object, counts as one press, reported in that frame only.
#include <cstdint>
#include <functional>

#include "platform/scene/component.h"

namespace pf {

class ScreenButton : public Component {
public:
    static constexpr const char* kTypeName = "ScreenButton";

    bool interactable = true;
    std::function<void()> onPress;  // called once per press; not a content field

    bool pressedThisFrame() const;
    std::uint64_t pressCount() const { return presses_; }

    void onFrame() override;

private:
    std::uint64_t presses_ = 0;
    std::uint64_t pressFrame_ = 0;
    bool everPressed_ = false;
};

}  // namespace pf
