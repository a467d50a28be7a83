#pragma once
// Kept so that scenes which still carry it load; it does nothing.
#include "platform/scene/component.h"

namespace game {

class SpawnCrowd : public pf::Component {
public:
    static constexpr const char* kTypeName = "SpawnCrowd";
};

}  // namespace game
