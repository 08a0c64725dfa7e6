#pragma once
// The files of shared code that this test program has loaded so far, so that a test can tell that a library is
// loaded only once it is first needed.

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

inline QStringList LoadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression library(QStringLiteral("(/\\S+\\.so(\\.\\S*)?)$"),
                                            QRegularExpression::MultilineOption);
    QStringList paths;
    for (auto it = library.globalMatch(QString::fromLatin1(maps.readAll())); it.hasNext();)
        paths << it.next().captured(1);
    paths.removeDuplicates();
    paths.sort();
    return paths;
}
