#pragma once
// A growable array in 16 bytes (a pointer and two 32-bit counts) instead of a vector's 24:
// every scene object keeps two of these, and a crowd has tens of thousands of objects.
// A list that never held more than one entry keeps it in place of the pointer: most objects
// have one component and no children, and so need no block of their own.
// Only what the scene needs: append, index, erase, reserve, iteration by pointer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace pf {

template <class T> class TightList {
    static_assert(sizeof(T) <= sizeof(T*) && alignof(T) <= alignof(T*), "one entry fits where the pointer is");

public:
    TightList() = default;
    TightList(const TightList&) = delete;
    TightList& operator=(const TightList&) = delete;
    ~TightList() {
        clear();
        if (onHeap()) ::operator delete(heap_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return items(); }
    T* end() { return items() + size_; }
    const T* begin() const { return items(); }
    const T* end() const { return items() + size_; }
    T& operator[](std::size_t i) { return items()[i]; }
    const T& operator[](std::size_t i) const { return items()[i]; }
    T& back() { return items()[size_ - 1]; }
    const T& back() const { return items()[size_ - 1]; }

    void reserve(std::size_t n) {
        if (n <= cap_) return;
        if (n == 1) {  // from nothing to one: the entry sits in place
            cap_ = 1;
            return;
        }
        T* fresh = static_cast<T*>(::operator new(n * sizeof(T)));
        T* old = items();
        std::uninitialized_move(old, old + size_, fresh);
        std::destroy(old, old + size_);
        if (onHeap()) ::operator delete(heap_);
        heap_ = fresh;
        cap_ = static_cast<std::uint32_t>(n);
    }

    void push_back(T value) {
        if (size_ == cap_) reserve(cap_ == 0 ? 1 : std::size_t(cap_) * 2);
        ::new (static_cast<void*>(items() + size_)) T(std::move(value));
        ++size_;
    }

    // Removes [first, last), keeping the order of the rest.
    T* erase(T* first, T* last) {
        T* tail = std::move(last, end(), first);
        std::destroy(tail, end());
        size_ -= static_cast<std::uint32_t>(last - first);
        return first;
    }
    T* erase(T* at) { return erase(at, at + 1); }

    void clear() {
        std::destroy(begin(), end());
        size_ = 0;
    }

private:
    bool onHeap() const { return cap_ > 1; }
    T* items() { return onHeap() ? heap_ : std::launder(reinterpret_cast<T*>(inPlace_)); }
    const T* items() const { return onHeap() ? heap_ : std::launder(reinterpret_cast<const T*>(inPlace_)); }

    union {
        T* heap_ = nullptr;
        alignas(T) unsigned char inPlace_[sizeof(T*)];
    };
    std::uint32_t size_ = 0;
    std::uint32_t cap_ = 0;
};

}  // namespace pf
