#pragma once
// How the C library's allocator holds the app's memory. Each thread that allocates may get a heap of its own, and
// what is freed in it stays with it: the short bursts of work on other threads at start-up (reading art, the
// database) would leave megabytes behind. Where the library is not glibc both operations do nothing.

namespace platform
{

class Heap
{
public:
    // Lets all threads share a few heaps; called once, before any thread but the first exists.
    static void ShareAmongThreads();
    // Gives every big block, a picture above all, pages of its own, which go back to the system when it is freed.
    // Otherwise the library raises its bar for such blocks each time one is freed and carves the next ones out of
    // the heap, where the holes that the pictures of a screen left behind stay part of the process.
    static void MapBigBlocksApart();
    // Gives what has been freed back to the system.
    static void GiveBackFreed();
};

} // namespace platform
