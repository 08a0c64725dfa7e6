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
// Above the pictures that a frame makes and drops (bands, turned pieces, a text's glyphs), so that painting does
// not map and unmap pages on every frame, and below those that a screen keeps: backdrops, photos, icons, a row.
constexpr int BIG_BLOCK_BYTES = 256 * 1024;
#endif
} // namespace

void Heap::ShareAmongThreads()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, SHARED_HEAPS);
#endif
}

void Heap::MapBigBlocksApart()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, BIG_BLOCK_BYTES);
#endif
}

void Heap::GiveBackFreed()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace platform
