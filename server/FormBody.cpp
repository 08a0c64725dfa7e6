/*
 * Parse splits a form body into pairs and decodes both sides with PercentDecode; Digest hashes the
 * resulting map, whose sorted keys make the field order of the body irrelevant.
 */
#include "FormBody.h"

#include <QCryptographicHash>

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<QByteArray> FormBody::PercentDecode(const QByteArray& text, bool plusIsSpace)
{
    constexpr int escapeLength = 3;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char c = text.at(i);
        if (c == '+' && plusIsSpace)
        {
            out.append(' ');
            continue;
        }
        if (c != '%')
        {
            out.append(c);
            continue;
        }
        // An escape needs two characters after the percent sign: in "a%4", 1 + 3 exceeds the size
        // 3, so the text is refused.
        if (i + escapeLength > text.size())
            return std::nullopt;
        const int high = HexValue(text.at(i + 1));
        const int low = HexValue(text.at(i + 2));
        if (high < 0 || low < 0)
            return std::nullopt;
        out.append(char(high * 16 + low));
        // Skips the two digits; the loop's own step passes the percent sign.
        i += escapeLength - 1;
    }
    return out;
}

std::optional<FormBody::Fields> FormBody::Parse(const QByteArray& body)
{
    Fields fields;
    for (const QByteArray& pair : body.split('&'))
    {
        // Skips the gaps in "a=1&&b=2"; an empty body thus gives an empty form, not a refusal.
        if (pair.isEmpty())
            continue;
        // Only the first "=" splits: "a=b=c" gives "a" the value "b=c".
        const qsizetype equals = pair.indexOf('=');
        const auto name = PercentDecode(equals < 0 ? pair : pair.left(equals), true);
        const auto value = PercentDecode(equals < 0 ? QByteArray() : pair.mid(equals + 1), true);
        if (!name || !value || name->isEmpty())
            return std::nullopt;
        // A repeated name keeps its last value.
        fields.insert(QString::fromUtf8(*name), QString::fromUtf8(*value));
    }
    return fields;
}

QByteArray FormBody::Digest(const Fields& fields)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
    {
        const QByteArray name = it.key().toUtf8();
        const QByteArray value = it.value().toUtf8();
        // The lengths mark where name and value end: "ab"/"c" and "a"/"bc" join to the same bytes,
        // but hash with 2, 1 and 1, 2.
        const qint64 lengths[] = {name.size(), value.size()};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(lengths), sizeof(lengths)));
        hash.addData(name);
        hash.addData(value);
    }
    return hash.result().toHex();
}
