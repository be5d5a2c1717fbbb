#pragma once
// Counts heap allocations in a benchmark program, to show a stepped path makes none. Include it in
// exactly one source of the program: it replaces the global operator new and delete.
#include <atomic>
#include <cstdlib>
#include <new>

// g++ 12 takes the free() in the replaced delete for a mismatch with the replaced new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long long> g_allocations{0};

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
