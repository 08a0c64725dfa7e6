#pragma once
// Runs the event loop until a condition holds, for answers that come over the network; gives up after a generous
// real-time bound so that a broken road fails its test instead of hanging it. The bound is a guard, never what a
// test waits for, and is wide enough for a machine that is busy with other work.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

inline bool WaitUntil(const std::function<bool()>& condition, qint64 giveUpMs = 60000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition())
    {
        if (elapsed.elapsed() > giveUpMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}
