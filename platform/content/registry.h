#pragma once
// The component classes that content files may name, each with its declared fields.
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace pf {

class Registry {
public:
    // Registers T under its kTypeName and returns its descriptor, to declare fields on:
    //   reg.add<ZMover>().field<&ZMover::speedZ>("speedZ");
    template <class T> ComponentType& add() {
        ComponentType& t = ComponentType::of<T>();
        types_[t.name] = &t;
        return t;
    }
    const ComponentType* find(std::string_view name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    const std::map<std::string, ComponentType*, std::less<>>& all() const { return types_; }

private:
    std::map<std::string, ComponentType*, std::less<>> types_;
};

// The engine's own components (boxes, bodies, looks, sound, cameras, text, screen, ...).
void registerPlatformComponents(Registry& reg);

}  // namespace pf
