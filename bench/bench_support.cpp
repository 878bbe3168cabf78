/*
 * Counts heap allocations made through operator new in one atomic counter, which a caller reads
 * before and after the code it measures. Each new form goes through one of two counting helpers,
 * plain or aligned; throwing forms then pass the result to orThrow, while nothrow forms hand a
 * null back. The delete forms leave the counter alone, so frees never offset allocations, and
 * direct malloc calls are not counted.
 */
#include "bench_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Replaces every global allocation function so each allocation through new is counted.
// The aligned forms allocate through aligned_alloc and free() releases both kinds (on
// Windows, whose C library has no aligned_alloc, through _aligned_malloc and _aligned_free).

namespace {

// Constant-initialised, so it is ready even for allocations made by other static initialisers.
std::atomic<std::size_t> allocations{0};

// Counts the attempt even if malloc then fails. Zero becomes one byte because malloc(0) may return
// null, which orThrow would take for exhaustion.
void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // With alignment 16, size 20 gives 35 / 16 * 16 = 32; size 0 gives 0, so one full alignment
    // unit is requested instead.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
#ifdef _WIN32
    return _aligned_malloc(rounded == 0 ? align : rounded, align);
#else
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
#endif
}

// Must stay paired with allocateAligned: on Windows, free() cannot release _aligned_malloc memory.
void freeAligned(void* p) {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

void* orThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

std::size_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return orThrow(allocate(size));
}
void* operator new[](std::size_t size) {
    return orThrow(allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return orThrow(allocateAligned(size, a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return orThrow(allocateAligned(size, a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return allocateAligned(size, a);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size is ignored, since free() needs only the pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Called implicitly when a constructor throws inside a nothrow new expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    freeAligned(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    freeAligned(p);
}
