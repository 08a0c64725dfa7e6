#pragma once
// The conversion rules that every record applies to the server's JSON: how a whole number, a text and a Boolean
// are read from a value of any type, and how the JSON texts and comma lists nested inside an answer are unpacked.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class JsonField
{
public:
    // The 32-bit integer part of a number or of a numeric text; 0 for anything else (missing, null, empty, not a
    // number, or beyond 32 bits).
    static int Int(const QJsonValue& value);
    static int Int(const QJsonObject& object, const QString& key) { return Int(object.value(key)); }

    // A text unchanged, a number as its shortest decimal text, a Boolean as "true" or "false"; empty otherwise.
    static QString Text(const QJsonValue& value);
    static QString Text(const QJsonObject& object, const QString& key) { return Text(object.value(key)); }

    // True for a JSON true, a non-zero number or a non-empty text (so "0" and "false" count as true).
    static bool Bool(const QJsonValue& value);
    static bool Bool(const QJsonObject& object, const QString& key) { return Bool(object.value(key)); }

    // A JSON text held inside a text field, parsed: its array, or an empty one when the text is missing, empty,
    // not JSON or not an array. An array given as such is taken as it is.
    static QJsonArray EmbeddedArray(const QJsonValue& value);
    // The same for an object.
    static QJsonObject EmbeddedObject(const QJsonValue& value);

    // A text of items joined by "," split at every comma; the empty text is one empty item.
    static QStringList CommaList(const QString& text);
};
