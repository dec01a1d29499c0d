#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// The growable array in which records cross between host and library. Both sides read and free it by its layout, so
// the members, their order and the capacities (0, 10, 20, ...) must not change. Indexes are not checked.
template <class T>
class CDataArray {
public:
    CDataArray() = default;
    explicit CDataArray(std::vector<T> source) {
        const int count = static_cast<int>(source.size());
        if (count > 0)
            Grow((count + m_growBy - 1) / m_growBy * m_growBy);
        std::move(source.begin(), source.end(), m_data);
        m_count = count;
    }
    CDataArray(const CDataArray& other) : CDataArray() { CopyFrom(other); }
    CDataArray(CDataArray&& other) noexcept { Swap(other); }
    CDataArray& operator=(CDataArray other) noexcept {
        Swap(other);
        return *this;
    }
    ~CDataArray() { RemoveAll(); }

    int GetSize() const { return m_count; }
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    T GetAt(int index) const { return m_data[index]; }
    T& ElementAt(int index) { return m_data[index]; }
    const T& ElementAt(int index) const { return m_data[index]; }

    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

    // Filling a long array this way is quadratic: build a vector and convert it.
    void Add(T element) {
        if (m_count == m_capacity)
            Grow(m_capacity + m_growBy);
        m_data[m_count++] = std::move(element);
    }

    void RemoveAll() {
        delete[] std::exchange(m_data, nullptr);
        m_capacity = m_count = 0;
    }

private:
    void CopyFrom(const CDataArray& source) {
        if (source.m_data)
            Grow(source.m_capacity);
        std::copy(source.begin(), source.end(), m_data);
        m_count = source.m_count;
    }

    void Grow(int capacity) {
        auto grown = std::make_unique<T[]>(capacity);
        std::move(begin(), end(), grown.get());
        delete[] std::exchange(m_data, grown.release());
        m_capacity = capacity;
    }

    void Swap(CDataArray& other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_count, other.m_count);
    }

    T* m_data = nullptr;
    int m_capacity = 0;
    int m_count = 0;
    int m_growBy = 10;
};

template <class T>
void VectorToArray(CDataArray<T>& target, std::vector<T> source) {
    target = CDataArray<T>(std::move(source));
}

template <class T>
void ArrayToVector(const CDataArray<T>& source, std::vector<T>& target) {
    target.assign(source.begin(), source.end());
}
