#pragma once
// A list that keeps its first N elements inside itself and only then takes memory from the
// object pool: the children and components of a scene object, the links of a passage. Most
// of them have one or two entries, and a language load makes tens of thousands of such
// lists, so a separate block for each would be most of the load's allocations.
//
// The part of std::vector the engine uses, with pointers as iterators. Like a vector,
// adding may move the elements (inline ones move whenever the list itself moves), so
// pointers and iterators into it are only good until the next change.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/object_pool.h"

namespace platform {

template <class T, std::size_t N>
class SmallList {
    static_assert(N >= 1, "a small list keeps at least one element inside");
    static_assert(alignof(T) <= 16, "pool blocks are aligned to 16 bytes");

  public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    SmallList() noexcept = default;
    SmallList(std::initializer_list<T> init) {
        reserve(init.size());
        for (const T& v : init) emplace_back(v);
    }
    SmallList(const SmallList& o) {
        reserve(o.size_);
        for (const T& v : o) emplace_back(v);
    }
    SmallList(SmallList&& o) noexcept(std::is_nothrow_move_constructible_v<T>) { takeFrom(o); }
    SmallList& operator=(const SmallList& o) {
        if (this != &o) {
            clear();
            reserve(o.size_);
            for (const T& v : o) emplace_back(v);
        }
        return *this;
    }
    SmallList& operator=(SmallList&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
        if (this != &o) {
            clear();
            freeHeap();
            takeFrom(o);
        }
        return *this;
    }
    SmallList& operator=(std::initializer_list<T> init) {
        clear();
        reserve(init.size());
        for (const T& v : init) emplace_back(v);
        return *this;
    }
    ~SmallList() {
        clear();
        freeHeap();
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return capacity_; }

    T* data() { return elements(); }
    const T* data() const { return elements(); }
    iterator begin() { return elements(); }
    iterator end() { return elements() + size_; }
    const_iterator begin() const { return elements(); }
    const_iterator end() const { return elements() + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    T& operator[](size_type i) { return elements()[i]; }
    const T& operator[](size_type i) const { return elements()[i]; }
    T& front() { return elements()[0]; }
    const T& front() const { return elements()[0]; }
    T& back() { return elements()[size_ - 1]; }
    const T& back() const { return elements()[size_ - 1]; }

    void reserve(size_type n) {
        if (n > capacity_) grow(n);
    }
    template <class... A>
    T& emplace_back(A&&... args) {
        if (size_ == capacity_) {
            // The argument may live in this list: make the element before the old ones move.
            T value(std::forward<A>(args)...);
            grow(nextCapacity());
            T* p = ::new (static_cast<void*>(elements() + size_)) T(std::move(value));
            ++size_;
            return *p;
        }
        T* p = ::new (static_cast<void*>(elements() + size_)) T(std::forward<A>(args)...);
        ++size_;
        return *p;
    }
    void push_back(const T& v) { emplace_back(v); }
    void push_back(T&& v) { emplace_back(std::move(v)); }
    void pop_back() {
        --size_;
        std::destroy_at(elements() + size_);
    }
    void clear() {
        // Last first, as a scene object frees its children (see scene_object.cpp).
        while (size_ > 0) pop_back();
    }
    void resize(size_type n) {
        while (size_ > n) pop_back();
        reserve(n);
        while (size_ < n) emplace_back();
    }
    void assign(size_type n, const T& value) {
        clear();
        reserve(n);
        while (size_ < n) emplace_back(value);
    }

    iterator erase(const_iterator first, const_iterator last) {
        T* f = const_cast<T*>(first);
        T* l = const_cast<T*>(last);
        if (f == l) return f;
        T* newEnd = std::move(l, end(), f);
        while (end() != newEnd) pop_back();
        return f;
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator insert(const_iterator pos, T&& value) {
        const size_type at = static_cast<size_type>(pos - begin());
        if (at == size_) {
            emplace_back(std::move(value));
            return begin() + at;
        }
        emplace_back(std::move(back()));
        std::move_backward(begin() + at, end() - 2, end() - 1);
        elements()[at] = std::move(value);
        return begin() + at;
    }

    friend bool operator==(const SmallList& a, const SmallList& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }

  private:
    T* inlineData() { return std::launder(reinterpret_cast<T*>(inline_)); }
    T* elements() { return heap_ ? heap_ : inlineData(); }
    const T* elements() const { return heap_ ? heap_ : const_cast<SmallList*>(this)->inlineData(); }
    size_type nextCapacity() const { return capacity_ * 2; }

    void grow(size_type n) {
        T* fresh = static_cast<T*>(ObjectPool::allocate(n * sizeof(T)));
        T* old = elements();
        for (size_type i = 0; i < size_; ++i) {
            ::new (static_cast<void*>(fresh + i)) T(std::move(old[i]));
            std::destroy_at(old + i);
        }
        freeHeap();
        heap_ = fresh;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    void freeHeap() {
        if (heap_) ObjectPool::release(heap_, capacity_ * sizeof(T));
        heap_ = nullptr;
        capacity_ = N;
    }
    // Takes o's elements; o is left empty.
    void takeFrom(SmallList& o) {
        if (o.heap_) {
            heap_ = o.heap_;
            capacity_ = o.capacity_;
            size_ = o.size_;
            o.heap_ = nullptr;
            o.capacity_ = N;
            o.size_ = 0;
            return;
        }
        for (size_type i = 0; i < o.size_; ++i)
            ::new (static_cast<void*>(inlineData() + i)) T(std::move(o[i]));
        size_ = o.size_;
        o.clear();
    }

    T* heap_ = nullptr;  // the elements when they outgrew the inline room
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    alignas(T) unsigned char inline_[N * sizeof(T)];
};

}  // namespace platform
