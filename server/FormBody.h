// Reads an application/x-www-form-urlencoded body strictly: a broken escape refuses the whole form.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

class FormBody
{
public:
    using Fields = QMap<QString, QString>;

    static std::optional<Fields> Parse(const QByteArray& body);
    static std::optional<QByteArray> PercentDecode(const QByteArray& text, bool plusIsSpace);
    // A digest of the form that does not depend on the order of its fields: the mark of a re-sent request.
    static QByteArray Digest(const Fields& fields);
};
