// One per-point quantity of a sounding curve (its frequencies, |E|, the
// weights, ...). Most curves never carry most quantities, and many carry one
// value at every point (a default error, a weight of 1): a column holds
// storage only while its entries differ, and otherwise one value that every
// entry reads as. A curve pays only for what its file and the processing
// give it.
//
// Reading through a const column never allocates. A mutable access (the
// non-const operator[], data(), begin(), end(), back()) gives the column its
// storage first, as a write may follow; set() writes a value without storing
// a column that would still hold one value. Storage is exactly size()
// entries: there is no spare capacity. Entries added by resize() take
// Fill::value, the initial value of the quantity.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel {

// The initial value of a quantity whose entries start as T{} (0, "").
template <class T>
struct ValueFill {
    static inline const T value{};
};

template <class T, class Fill = ValueFill<T>>
class PointColumn {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;

    // Reads the entries of a const column without giving it storage.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const PointColumn* column, difference_type i) : column_(column), i_(i) {}
        reference operator*() const { return (*column_)[static_cast<std::size_t>(i_)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return ++i_, *this; }
        const_iterator operator++(int) { return {column_, i_++}; }
        const_iterator& operator--() { return --i_, *this; }
        const_iterator operator--(int) { return {column_, i_--}; }
        const_iterator& operator+=(difference_type n) { return i_ += n, *this; }
        const_iterator& operator-=(difference_type n) { return i_ -= n, *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) { return a.i_ - b.i_; }
        friend bool operator==(const_iterator a, const_iterator b) { return a.i_ == b.i_; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.i_ <=> b.i_; }

    private:
        const PointColumn* column_ = nullptr;
        difference_type i_ = 0;
    };

    PointColumn() = default;
    PointColumn(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    PointColumn(const std::vector<T>& values) { assign(values.begin(), values.end()); }
    PointColumn(const PointColumn& other) : size_(other.size_), uniform_(other.uniform_) {
        if (other.data_) data_ = copy_of(other.data_.get(), size_);
    }
    PointColumn(PointColumn&& other) noexcept
        : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)), uniform_(std::move(other.uniform_)) {}
    PointColumn& operator=(const PointColumn& other) {
        if (this == &other) return *this;
        data_ = other.data_ ? copy_of(other.data_.get(), other.size_) : nullptr;
        size_ = other.size_;
        uniform_ = other.uniform_;
        return *this;
    }
    PointColumn& operator=(PointColumn&& other) noexcept {
        if (this == &other) return *this;
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        uniform_ = std::move(other.uniform_);
        return *this;
    }
    PointColumn& operator=(std::initializer_list<T> values) {
        assign(values.begin(), values.end());
        return *this;
    }
    PointColumn& operator=(const std::vector<T>& values) {
        assign(values.begin(), values.end());
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The column has storage: its entries may differ from each other.
    bool stored() const { return data_ != nullptr; }

    const T& operator[](std::size_t k) const { return data_ ? data_[k] : uniform_; }
    T& operator[](std::size_t k) { return data()[k]; }
    const T& at(std::size_t k) const {
        if (k >= size_) throw std::out_of_range("PointColumn::at");
        return (*this)[k];
    }
    const T& back() const { return (*this)[size_ - 1]; }
    T& back() { return data()[size_ - 1]; }
    // Entry k = v, giving the column storage only when v differs from the
    // value it holds throughout.
    void set(std::size_t k, const T& v) {
        if (data_ || !same(v, uniform_)) data()[k] = v;
    }

    T* data() {
        if (!data_ && size_ > 0) data_ = filled(size_, uniform_);
        return data_.get();
    }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<difference_type>(size_)}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Entries added take the initial value; entries beyond n are dropped.
    void resize(std::size_t n) { resize(n, Fill::value); }
    void resize(std::size_t n, const T& v) {
        if (size_ == 0) {
            assign(n, v);
            return;
        }
        if (!data_ && (n <= size_ || same(v, uniform_))) {
            size_ = static_cast<std::uint32_t>(n);
            return;
        }
        if (n == size_) return;
        std::unique_ptr<T[]> grown = filled(n, v);
        if (data_)
            std::move(data_.get(), data_.get() + std::min<std::size_t>(n, size_), grown.get());
        else
            std::fill_n(grown.get(), std::min<std::size_t>(n, size_), uniform_);
        data_ = std::move(grown);
        size_ = static_cast<std::uint32_t>(n);
        if (n == 0) data_.reset();
    }
    void assign(std::size_t n, const T& v) {
        T value = v;  // v may be an entry of this column
        data_.reset();
        size_ = static_cast<std::uint32_t>(n);
        uniform_ = std::move(value);
    }
    template <class It>
    void assign(It first, It last) {
        const auto n = static_cast<std::size_t>(std::distance(first, last));
        data_.reset();
        size_ = static_cast<std::uint32_t>(n);
        uniform_ = Fill::value;
        if (n > 0) {
            data_ = std::make_unique<T[]>(n);
            std::copy(first, last, data_.get());
        }
    }
    void clear() { assign(0, Fill::value); }
    // Drops the storage of a column whose entries are all one value.
    void compact() {
        if (!data_) return;
        const T* p = data_.get();
        if (std::all_of(p, p + size_, [&](const T& v) { return same(v, p[0]); })) assign(size_, p[0]);
    }

    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const PointColumn& a, const PointColumn& b) {
        if (a.size_ != b.size_) return false;
        if (!a.data_ && !b.data_) return a.size_ == 0 || a.uniform_ == b.uniform_;
        return std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const PointColumn& a, const std::vector<T>& b) {
        return a.size_ == b.size() && std::equal(b.begin(), b.end(), a.begin());
    }

private:
    // One value for the storage: a real number by its bits, so that -0 and 0
    // stay apart and a NaN is held as it was written.
    static bool same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return std::memcmp(&a, &b, sizeof(T)) == 0;
        else
            return a == b;
    }
    static std::unique_ptr<T[]> filled(std::size_t n, const T& v) {
        auto p = std::make_unique_for_overwrite<T[]>(n);
        std::fill_n(p.get(), n, v);
        return p;
    }
    static std::unique_ptr<T[]> copy_of(const T* from, std::size_t n) {
        auto p = std::make_unique_for_overwrite<T[]>(n);
        std::copy_n(from, n, p.get());
        return p;
    }

    std::unique_ptr<T[]> data_;
    std::uint32_t size_ = 0;
    T uniform_ = Fill::value;  // every entry, while there is no storage
};

}  // namespace kestrel
