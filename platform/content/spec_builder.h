#pragma once
// The last two steps of loading a checked tree: resolving its references (which may still
// refuse the file) and building it into the world (which cannot fail).
#include <vector>

#include "platform/content/object_spec.h"

namespace pf {

class World;

// Resolves every object and component reference in the trees. In a scene, absolute paths
// look in `roots` and then among the world's objects (those kept across loads; `world` may
// be null), and ".." above a root reaches the scene's roots ("../Sibling"). A template's one
// root is its top. Throws ContentError (DanglingReference), ContentErrors for several.
enum class TreeKind { Scene, Template };
void resolveReferences(std::vector<ObjectSpec>& roots, TreeKind kind, const World* world);

// Builds scene objects from resolved trees; every component hears onCreated once all of
// them exist and every reference is set. Returns the roots, in file order.
std::vector<SceneObject*> buildScene(World& world, const std::vector<ObjectSpec>& roots);

// Builds a template's prototype tree (never listed, never run).
SceneObject& buildPrototype(World& world, const ObjectSpec& root);

}  // namespace pf
