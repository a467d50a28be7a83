#pragma once
// The objects of the running scene, plus those kept across scene loads and the prototype
// trees of templates. Destroys are deferred to the end of the frame so that components may
// destroy things while the loop walks the scene.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/blueprint.h"
#include "platform/scene/scene_object.h"

namespace pf {

class Engine;

// A game that copies templates without end: the copy that would pass the world's limit is
// refused, and the frame ends with this. Templates that name themselves in a template field
// are refused when they are read; this stops cycles that code closes by name.
class RunawayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class World {
public:
    explicit World(Engine* engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return *engine_; }

    // ---- making and destroying ----
    SceneObject& create(std::string_view name, SceneObject* parent = nullptr);
    // A copy at a world position and rotation, at the root.
    SceneObject& instantiate(const Blueprint& bp, Vec3 position, Quat rotation = {});
    // A copy as a child of `parent`, with the template's local values.
    SceneObject& instantiateAsChild(const Blueprint& bp, SceneObject* parent);
    // The loader's form: a copy whose components are not yet announced as created, so that
    // overrides can be applied first; call announceCreated(root) afterwards.
    SceneObject& instantiateQuiet(const Blueprint& bp, SceneObject* parent);
    void announceCreated(SceneObject& root);
    // Deferred to the end of the frame; the object and its subtree go together.
    void destroy(SceneObject* obj);
    void keepAcrossLoads(SceneObject* root);
    // Far above the biggest level (10,000 followers of 8 objects each); tests lower it.
    static constexpr std::size_t kMostObjects = 2'000'000;
    void setMostObjects(std::size_t n) { mostObjects_ = n; }

    // Objects of a template's prototype tree: owned here, never listed, never run.
    SceneObject& createBlueprintObject(std::string_view name, SceneObject* parent = nullptr);

    // ---- finding (active objects, creation order) ----
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findByTag(std::string_view tag) const;
    void findAllByTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // "/A/B/C" from a root, any activity; nullptr when it leads nowhere.
    SceneObject* findPath(std::string_view path) const;
    // "B/C" below `from` ("." is `from` itself, ".." its parent).
    static SceneObject* findRelative(SceneObject* from, std::string_view path);
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    void roots(std::vector<SceneObject*>& out) const;

    // ---- scenes ----
    const std::string& activeSceneName() const { return sceneName_; }
    void setActiveSceneName(std::string name) { sceneName_ = std::move(name); }
    // Happens at the end of the frame: everything but the kept objects is destroyed.
    void requestLoad(std::string sceneName) { pendingLoad_ = std::move(sceneName); }
    bool loadPending() const { return !pendingLoad_.empty(); }
    std::string takePendingLoad() { return std::exchange(pendingLoad_, {}); }
    void clearScene();  // destroys every object not kept across loads, now

    // ---- the loop's view ----
    void startPending();
    void runFrameSteps();
    void runPhysicsSteps();
    void flushDestroys();
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    void listComponent(Component* c);
    void queueStart(Component* c);
    void relist(Component* c);  // it may run again: back into the frame and physics lists
    template <bool FrameList>
    static void runListed(std::vector<Component*>& list);
    void deactivated(SceneObject& obj);
    using CloneMap = std::vector<std::pair<const SceneObject*, SceneObject*>>;
    static constexpr std::size_t kAppend = static_cast<std::size_t>(-1);
    // `slot`: the index in the parent's children the copy takes (a sleeper's), or kAppend.
    SceneObject& cloneTree(const SceneObject& src, SceneObject* parent, CloneMap& map, std::size_t slot = kAppend);
    static bool maySleep(const SceneObject& src);
    static bool quietToMake(const SceneObject& src);
    static bool idleWhileActive(const SceneObject& src);
    SceneObject& wakeChild(SceneObject& parent, std::size_t slot);
    bool wakeToward(const SceneObject* target, CloneMap& map);
    static SceneObject* copyIn(const CloneMap& map, const SceneObject* from);  // null if not copied
    void remapReferences(CloneMap& map);
    bool waitForSleeper(Component& c, ChildRef& ref, const CloneMap& map);
    static void settleWaitingRefs(SceneObject& parent, const SceneObject& source, SceneObject& woken);
    void destroyNow(SceneObject* obj);
    void compactLists();

    Engine* engine_;
    std::uint8_t index_ = 0;  // in detail::liveWorlds
    std::uint64_t nextSerial_ = 1;
    std::size_t mostObjects_ = kMostObjects;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> blueprintObjects_;
    std::vector<Component*> frameList_, physicsList_, pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<SceneObject*> strippedObjects_;  // had a component removed
    CloneMap cloneMap_;  // reused scratch
    std::string sceneName_, pendingLoad_;
    bool listsDirty_ = false;
};

// Inline: every frame step of a crowd asks for its engine.
inline Engine& Component::engine() const { return object_->world().engine(); }

}  // namespace pf
