/*
 * Logs trigger contacts and can end a run with a set result, while its registration makes the
 * fields available by name to content and reports.
 */
#include "app/sample_components.h"

#include "platform/engine/engine.h"
#include "platform/physics/box_volume.h"

namespace app {

void ContactCounter::onContactBegin(pf::BoxVolume& other) {
    // Counted before logging, so the first contact prints "(1)".
    ++contacts;
    engine().log.line(label + ": " + other.object().name() + " came in (" + std::to_string(contacts) + ")");
    // A result already decided, by this counter or elsewhere, is kept.
    if (!result.empty() && engine().outcome.decidedAt < 0) engine().outcome.decide(result, engine().time.now);
}

void ContactCounter::onContactEnd(pf::BoxVolume& other) {
    engine().log.line(label + ": " + other.object().name() + " went out");
}

void registerSampleComponents(pf::Registry& reg) {
    reg.add<ContactCounter>()
        .field<&ContactCounter::label>("label")
        .field<&ContactCounter::contacts>("contacts")
        .field<&ContactCounter::result>("result");
}

}  // namespace app
