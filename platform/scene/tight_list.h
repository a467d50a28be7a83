#pragma once
// A growable array in 16 bytes (a pointer and two 32-bit counts) instead of a vector's 24:
// every scene object keeps two of these, and a crowd has tens of thousands of objects.
// Only what the scene needs: append, index, erase, reserve, iteration by pointer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace pf {

template <class T> class TightList {
public:
    TightList() = default;
    TightList(const TightList&) = delete;
    TightList& operator=(const TightList&) = delete;
    ~TightList() {
        clear();
        ::operator delete(data_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void reserve(std::size_t n) {
        if (n <= cap_) return;
        T* fresh = static_cast<T*>(::operator new(n * sizeof(T)));
        std::uninitialized_move(data_, data_ + size_, fresh);
        std::destroy(data_, data_ + size_);
        ::operator delete(data_);
        data_ = fresh;
        cap_ = static_cast<std::uint32_t>(n);
    }

    void push_back(T value) {
        if (size_ == cap_) reserve(cap_ == 0 ? 1 : std::size_t(cap_) * 2);
        ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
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
        std::destroy(data_, data_ + size_);
        size_ = 0;
    }

private:
    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t cap_ = 0;
};

}  // namespace pf
