#pragma once
// Shows Qt's text types as text, not bytes, in the messages of failed checks.

#include <QString>
#include <QStringList>

#include <concepts>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << ('"' + list.join("\", \"") + '"').toStdString() << ']';
}

// A row of a table of cases; it prints as its name in the test's name and in messages.
struct NamedCase
{
    const char* name;
};

template <typename Case>
    requires std::derived_from<Case, NamedCase>
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}
