#pragma once
// A player's clips, kept apart from the player: most players (a crowd's thousands) have none,
// and a player without them is then one cache line. A copy copies the clips.
#include <memory>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace pf {

class AnimationClips {
public:
    AnimationClips() = default;
    AnimationClips(const AnimationClips& other) : list_(copyOf(other.list_)) {}
    AnimationClips& operator=(const AnimationClips& other) {
        if (this != &other) list_ = copyOf(other.list_);
        return *this;
    }
    AnimationClips(AnimationClips&&) noexcept = default;
    AnimationClips& operator=(AnimationClips&&) noexcept = default;

    AnimationClips& operator=(std::vector<AnimationClip> clips) {
        list_ = clips.empty() ? nullptr : std::make_unique<std::vector<AnimationClip>>(std::move(clips));
        return *this;
    }
    void push_back(AnimationClip clip) {
        if (!list_) list_ = std::make_unique<std::vector<AnimationClip>>();
        list_->push_back(std::move(clip));
    }

    bool empty() const { return !list_; }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    const AnimationClip* begin() const { return list_ ? list_->data() : nullptr; }
    const AnimationClip* end() const { return list_ ? list_->data() + list_->size() : nullptr; }

private:
    using List = std::unique_ptr<std::vector<AnimationClip>>;
    static List copyOf(const List& list) { return list ? std::make_unique<std::vector<AnimationClip>>(*list) : nullptr; }

    List list_;  // null when there are none
};

}  // namespace pf
