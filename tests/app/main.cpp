// The app's tests run on an offscreen stage with a clock that moves only when a test moves it.

#include "platform/display/art/ArtLibrary.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the app does at its end: the art readers, which screens hand their pictures to, stop before what they
    // draw with goes.
    platform::ArtLibrary::App().CancelReadingAhead();
    return result;
}
