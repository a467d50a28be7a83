/*
 * Finds templates and clips by name, asking the resolver on a miss; its answer is not stored here,
 * so a resolver that wants it kept must add it.
 */
#include "platform/scene/library.h"

namespace pf {

const Blueprint* Library::blueprint(std::string_view name) {
    if (auto it = blueprints_.find(name); it != blueprints_.end()) return it->second.get();
    return blueprintResolver ? blueprintResolver(name) : nullptr;
}

const SoundClip* Library::clip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    return clipResolver ? clipResolver(name) : nullptr;
}

Blueprint& Library::addBlueprint(std::unique_ptr<Blueprint> bp) {
    // A name already present has its old entry destroyed, so earlier pointers to it dangle.
    auto& slot = blueprints_[bp->name];
    slot = std::move(bp);
    return *slot;
}

const SoundClip& Library::addClip(std::unique_ptr<SoundClip> clip) {
    auto& slot = clips_[clip->name];
    slot = std::move(clip);
    return *slot;
}

}  // namespace pf
