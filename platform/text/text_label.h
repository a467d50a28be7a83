#pragma once
// A label drawn in the world at its object, facing the camera.
#include <string>

#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace pf {

class TextLabel : public Component {
public:
    static constexpr const char* kTypeName = "TextLabel";

    std::string text;
    float size = 1;  // height of a line, world units
    Color color;
};

}  // namespace pf
