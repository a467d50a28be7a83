#pragma once
// Text drawn in its object's ScreenRect.
#include <string>

#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace pf {

class ScreenText : public Component {
public:
    static constexpr const char* kTypeName = "ScreenText";

    std::string text;
    float fontSize = 48;                // reference pixels, line height
    Color color;
    std::string alignment = "center";   // "left", "center", "right" within the rectangle
};

}  // namespace pf
