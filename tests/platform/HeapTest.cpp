// How the app's memory is held: a big picture that goes gives its pages back to the system.

#include "platform/device/Heap.h"

#include <QImage>

#include <gtest/gtest.h>

#ifdef __GLIBC__
#include <malloc.h>

using platform::Heap;

namespace
{
// A backdrop of a third of the stage, the kind of picture a screen keeps while it is up.
const QSize BACKDROP(640, 380);

size_t MappedBytes()
{
    return mallinfo2().hblkhd;
}
} // namespace

TEST(HeapTest, EveryBigPictureGetsPagesOfItsOwnEvenAfterOneWasFreed)
{
    Heap::MapBigBlocksApart();
    for (int screen = 0; screen < 3; ++screen)
    {
        const size_t before = MappedBytes();
        QImage picture(BACKDROP, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        EXPECT_GE(MappedBytes(), before + static_cast<size_t>(picture.sizeInBytes())) << "screen " << screen;
    }
}
#endif
