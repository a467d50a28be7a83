#pragma once
// An object's components and its children in one block of pointer-sized entries, the
// components first: 16 bytes in the object instead of two lists of 16, and one block on the
// heap instead of two. A crowd has tens of thousands of objects. While the two lists hold
// one entry between them it sits in place of the block pointer: most objects have one
// component and no children, and need no block at all.
// Only what the scene needs: append, index, erase and iteration by pointer through a view of
// either list (firsts(), seconds()), and room for both reserved at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace pf {

template <class First, class Second> class PartLists {
    struct alignas(void*) Entry {
        unsigned char bytes[sizeof(void*)];
    };
    static_assert(sizeof(First) == sizeof(Entry) && alignof(First) <= alignof(Entry));
    static_assert(sizeof(Second) == sizeof(Entry) && std::is_trivially_copyable_v<Second>,
                  "the second list's entries are moved as bytes when the first grows");

public:
    // What the scene's code reads and writes of one of the two lists.
    template <class T, bool IsFirst> class View {
    public:
        std::size_t size() const {
            if constexpr (IsFirst) return lists_->first_;
            else return lists_->second_;
        }
        bool empty() const { return size() == 0; }
        T* begin() const {
            if constexpr (IsFirst) return lists_->firstBegin();
            else return lists_->secondBegin();
        }
        T* end() const { return begin() + size(); }
        T& operator[](std::size_t i) const { return begin()[i]; }
        void push_back(T value) const {
            if constexpr (IsFirst) lists_->pushFirst(std::move(value));
            else lists_->pushSecond(value);
        }
        // Removes [first, last), keeping the order of the rest.
        T* erase(T* first, T* last) const {
            if constexpr (IsFirst) lists_->eraseFirst(first, last);
            else lists_->eraseSecond(first, last);
            return first;
        }
        T* erase(T* at) const { return erase(at, at + 1); }
        void clear() const { erase(begin(), end()); }

    private:
        friend class PartLists;
        explicit View(PartLists* lists) : lists_(lists) {}
        PartLists* lists_;
    };

    PartLists() = default;
    PartLists(const PartLists&) = delete;
    PartLists& operator=(const PartLists&) = delete;
    ~PartLists() {
        std::destroy(firstBegin(), firstBegin() + first_);
        if (onHeap_) ::operator delete(heap_);
    }

    using FirstView = View<First, true>;
    using SecondView = View<Second, false>;
    FirstView firsts() { return FirstView(this); }
    SecondView seconds() { return SecondView(this); }

    // Room for `total` entries of both lists together.
    void reserve(std::size_t total) {
        if (total <= capacity()) return;
        auto* fresh = static_cast<Entry*>(::operator new((total + 1) * sizeof(Entry)));
        ::new (static_cast<void*>(fresh)) std::size_t(total);  // the capacity, ahead of the entries
        Entry* to = fresh + 1;
        First* firsts = firstBegin();
        std::uninitialized_move(firsts, firsts + first_, reinterpret_cast<First*>(to));
        std::destroy(firsts, firsts + first_);
        if (second_) std::memcpy(to + first_, entries() + first_, second_ * sizeof(Entry));
        if (onHeap_) ::operator delete(heap_);
        heap_ = fresh;
        onHeap_ = true;
    }

private:
    // In place there is room for one entry.
    std::size_t capacity() const { return onHeap_ ? *std::launder(reinterpret_cast<const std::size_t*>(heap_)) : 1; }
    Entry* entries() { return onHeap_ ? heap_ + 1 : &inPlace_; }
    First* firstBegin() { return std::launder(reinterpret_cast<First*>(entries())); }
    Second* secondBegin() { return std::launder(reinterpret_cast<Second*>(entries() + first_)); }

    void growFor(std::size_t more) {
        const std::size_t need = std::size_t(first_) + second_ + more;
        if (need > capacity()) reserve(std::max(need, 2 * capacity()));
    }
    void pushFirst(First value) {
        if (first_ == UINT16_MAX) throw std::length_error("more than 65535 components on one object");
        growFor(1);
        Entry* at = entries() + first_;
        if (second_) std::memmove(at + 1, at, second_ * sizeof(Entry));  // the children move up one
        ::new (static_cast<void*>(at)) First(std::move(value));
        ++first_;
    }
    void pushSecond(Second value) {
        if (second_ == UINT32_MAX) throw std::length_error("more children on one object than can be counted");
        growFor(1);
        ::new (static_cast<void*>(entries() + first_ + second_)) Second(value);
        ++second_;
    }
    void eraseFirst(First* from, First* to) {
        First* tail = std::move(to, firstBegin() + first_, from);
        std::destroy(tail, firstBegin() + first_);
        const std::size_t gone = std::size_t(to - from);
        Entry* children = entries() + first_;
        if (second_) std::memmove(children - gone, children, second_ * sizeof(Entry));
        first_ = static_cast<std::uint16_t>(first_ - gone);
    }
    void eraseSecond(Second* from, Second* to) {
        std::move(to, secondBegin() + second_, from);
        second_ -= static_cast<std::uint32_t>(to - from);
    }

    union {
        Entry* heap_ = nullptr;  // on the heap: the capacity, then the entries
        Entry inPlace_;
    };
    std::uint32_t second_ = 0;
    std::uint16_t first_ = 0;
    bool onHeap_ = false;
};

}  // namespace pf
