#pragma once
// A reference field to a child of the component's own object that a copy of a template may
// leave asleep (see SceneObject): an inactive effect that only one rule ever shows. Until the
// reference is first read, or the child is woken some other way, the copy keeps a note of it
// (its own object and the template's child) instead of the child, so that a crowd of
// thousands does not make thousands of effects nobody shows. Reading it makes the child.
// Otherwise it reads and writes like a SceneObject*.
#include <string>

namespace pf {

class SceneObject;
class World;

class ChildRef {
public:
    ChildRef() = default;
    ChildRef(SceneObject* target) : target_(target) {}
    ChildRef& operator=(SceneObject* target) {
        target_ = target;
        source_ = nullptr;
        return *this;
    }

    SceneObject* get() const {
        if (source_) wake();
        return target_;
    }
    operator SceneObject*() const { return get(); }
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }

    // Without making anything: the object, or while the child sleeps, the template's child.
    const SceneObject* peek() const { return source_ ? source_ : target_; }
    bool waiting() const { return source_ != nullptr; }
    // The object's path ("/Rig/Queen/ps"), the one its child will have while it sleeps;
    // empty for none.
    std::string path() const;

private:
    friend class World;
    // The copy's child of `source` under `owner` sleeps: note it instead of making it.
    void waitFor(SceneObject* owner, const SceneObject* source) {
        target_ = owner;
        source_ = source;
    }
    bool waitsFor(const SceneObject& source) const { return source_ == &source; }
    void wake() const;

    // While waiting, target_ is the object whose child it will be.
    mutable SceneObject* target_ = nullptr;
    mutable const SceneObject* source_ = nullptr;
};

}  // namespace pf
