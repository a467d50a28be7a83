#pragma once
// Templates and sound clips by name, loaded on first use by the content loader's resolvers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/blueprint.h"
#include "platform/sound/sound_clip.h"

namespace pf {

class Library {
public:
    // nullptr when there is no such template or clip (the resolver reports why).
    const Blueprint* blueprint(std::string_view name);
    const SoundClip* clip(std::string_view name);

    Blueprint& addBlueprint(std::unique_ptr<Blueprint> bp);
    const SoundClip& addClip(std::unique_ptr<SoundClip> clip);
    bool hasBlueprint(std::string_view name) const { return blueprints_.count(std::string(name)) > 0; }

    std::function<const Blueprint*(std::string_view)> blueprintResolver;
    std::function<const SoundClip*(std::string_view)> clipResolver;

private:
    std::map<std::string, std::unique_ptr<Blueprint>, std::less<>> blueprints_;
    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;
};

}  // namespace pf
