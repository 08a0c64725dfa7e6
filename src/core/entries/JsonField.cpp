/*
 * Reads loosely typed JSON values by fixed rules that fall back to 0, empty or false instead of
 * reporting an error. Int passes numbers and numeric texts through one range check, and the
 * embedded readers share one parser for JSON held in a text.
 */
#include "core/entries/JsonField.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <limits>

namespace
{
int IntegerPart(double number)
{
    if (!std::isfinite(number))
        return 0;
    // Truncates toward zero, so 3.9 gives 3 and -3.9 gives -3. The range test must precede the
    // cast, which is undefined for a double that int cannot hold.
    const double whole = std::trunc(number);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(whole);
}

QJsonDocument EmbeddedDocument(const QJsonValue& value)
{
    if (!value.isString() || value.toString().isEmpty())
        return {};
    // Text that fails to parse gives a null document, whose array() and object() are empty.
    return QJsonDocument::fromJson(value.toString().toUtf8());
}
} // namespace

int JsonField::Int(const QJsonValue& value)
{
    if (value.isDouble())
        return IntegerPart(value.toDouble());
    if (!value.isString())
        return 0;
    bool ok = false;
    // Parsed as a double, so " 12.7 " gives 12 and "1e3" gives 1000.
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? IntegerPart(number) : 0;
}

QString JsonField::Text(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // Format 'f' avoids exponents, so a long numeric id stays plain digits.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

bool JsonField::Bool(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0 && !std::isnan(value.toDouble());
    if (value.isString())
        return !value.toString().isEmpty();
    return false;
}

QJsonArray JsonField::EmbeddedArray(const QJsonValue& value)
{
    // Our own records may hold the array itself rather than its text.
    if (value.isArray())
        return value.toArray();
    return EmbeddedDocument(value).array();
}

QJsonObject JsonField::EmbeddedObject(const QJsonValue& value)
{
    if (value.isObject())
        return value.toObject();
    return EmbeddedDocument(value).object();
}

QStringList JsonField::CommaList(const QString& text)
{
    // Empty parts are kept, so "a,,b" gives three items and positions hold.
    return text.split(QLatin1Char(','));
}
