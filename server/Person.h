// The people service's view of one person: the Graph fields that the app reads.
#pragma once

#include <QString>

struct Person
{
    QString m_id;
    QString m_first;
    QString m_last;
    QString m_gender;
    QString m_birthday; // MM/DD/YYYY, or empty when the person gave none
    QString m_email;

    QString FullName() const { return m_first + QLatin1Char(' ') + m_last; }
};
