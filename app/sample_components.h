#pragma once
// Small components of the sample scene, which shows the loop and physics working without
// any of the game: a counter that says in the log when a trigger contact begins and ends.
#include <string>

#include "platform/content/registry.h"

namespace app {

class ContactCounter : public pf::Component {
public:
    static constexpr const char* kTypeName = "ContactCounter";

    std::string label = "contact";  // starts each log line
    int contacts = 0;               // contacts begun so far

    void onContactBegin(pf::BoxVolume& other) override;
    void onContactEnd(pf::BoxVolume& other) override;
};

void registerSampleComponents(pf::Registry& reg);

}  // namespace app
