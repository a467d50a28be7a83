#include "platform/content/registry.h"
#include "platform/sound/sound_source.h"

namespace pf {

void registerPresentationComponents(Registry& reg) {
    reg.add<SoundSource>().field<&SoundSource::volume>("volume");
}

}  // namespace pf
