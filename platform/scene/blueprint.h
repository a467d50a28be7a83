#pragma once
// A template: a prototype object tree that is never part of a scene. Copies of it are made
// with World::instantiate; references inside the tree point into each copy.
#include <string>

namespace pf {

class SceneObject;

struct Blueprint {
    std::string name;
    std::string file;            // where it was loaded from, for messages
    SceneObject* root = nullptr; // owned by the world's blueprint store
};

}  // namespace pf
