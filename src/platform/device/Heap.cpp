#include "platform/device/Heap.h"

// Any header of the C library tells whether it is glibc.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform
{

namespace
{
#ifdef __GLIBC__
// One heap for the UI thread and one that the others share: contention is rare, since they seldom allocate at once.
constexpr int SHARED_HEAPS = 2;
#endif
} // namespace

void Heap::ShareAmongThreads()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, SHARED_HEAPS);
#endif
}

void Heap::GiveBackFreed()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace platform
