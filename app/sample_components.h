#pragma once
// Small components of the sample scene, which shows the loop and physics working without
// any of the game: a counter that says in the log when a trigger contact begins and ends,
// and may decide the run's result at the first contact (so `run --until-result` has an end).
#include <string>

#include "platform/content/registry.h"

namespace app {

class ContactCounter : public pf::Component {
public:
    static constexpr const char* kTypeName = "ContactCounter";

    std::string label = "contact";  // starts each log line
    int contacts = 0;               // contacts begun so far
    std::string result;             // "win" or "lose": decided at the first contact; "" never

    void onContactBegin(pf::BoxVolume& other) override;
    void onContactEnd(pf::BoxVolume& other) override;
};

void registerSampleComponents(pf::Registry& reg);

}  // namespace app
