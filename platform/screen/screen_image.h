#pragma once
// A flat shape filling its object's ScreenRect.
#include <string>

#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace pf {

class ScreenImage : public Component {
public:
    static constexpr const char* kTypeName = "ScreenImage";

    Color color;
    std::string shape = "rect";  // "rect", "diamond", "circle"
};

}  // namespace pf
