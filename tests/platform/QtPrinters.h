#pragma once
// Shows Qt's text types as text, not bytes, in the messages of failed checks.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << ('"' + list.join("\", \"") + '"').toStdString() << ']';
}
