/*
 * Runs a table of JSON values through the Int, Text and Bool readers of JsonField, one object with
 * at most one key per row, then checks the nested array and comma list readers on their own.
 */
#include "core/entries/JsonField.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct Case
{
    const char* name;
    std::optional<QJsonValue> value; // none: the key is missing
    int asInt;
    QString asText;
    bool asBool;
};

const Case CASES[] = {
    {"whole number", QJsonValue(42), 42, "42", true},
    {"fraction", QJsonValue(17.9), 17, "17.9", true},
    {"negative fraction", QJsonValue(-2.5), -2, "-2.5", true},
    {"zero", QJsonValue(0), 0, "0", false},
    {"beyond 32 bits", QJsonValue(1e12), 0, "1000000000000", true},
    {"numeric text", QJsonValue("12"), 12, "12", true},
    {"fractional text", QJsonValue("3.75"), 3, "3.75", true},
    {"text zero", QJsonValue("0"), 0, "0", true},
    {"missing", std::nullopt, 0, "", false},
    {"null", QJsonValue(QJsonValue::Null), 0, "", false},
    {"empty text", QJsonValue(""), 0, "", false},
    {"non-numeric text", QJsonValue("12abc"), 0, "12abc", true},
    {"true", QJsonValue(true), 0, "true", true},
    {"false", QJsonValue(false), 0, "false", false},
};
} // namespace

TEST(JsonFieldTest, EveryKindOfValueFollowsTheConversionRules)
{
    for (const Case& c : CASES)
    {
        QJsonObject object;
        if (c.value)
            object.insert("field", *c.value);
        EXPECT_EQ(JsonField::Int(object, "field"), c.asInt) << c.name;
        EXPECT_EQ(JsonField::Text(object, "field"), c.asText) << c.name;
        EXPECT_EQ(JsonField::Bool(object, "field"), c.asBool) << c.name;
    }
}

TEST(JsonFieldTest, NestedJsonAndCommaLists)
{
    EXPECT_EQ(JsonField::EmbeddedArray(QJsonValue(R"([{"fbid":"1"},{"fbid":"2"}])")).size(), 2);
    EXPECT_EQ(JsonField::EmbeddedArray(QJsonArray{1, 2, 3}).size(), 3);
    for (const QJsonValue& broken : {QJsonValue("not json"), QJsonValue(R"({"a":1})"), QJsonValue(""), QJsonValue()})
        EXPECT_TRUE(JsonField::EmbeddedArray(broken).isEmpty());
    EXPECT_EQ(JsonField::CommaList("Ann,Bob"), (QStringList{"Ann", "Bob"}));
    // Empty text gives a list of one empty item, not an empty list, just as a trailing comma adds
    // an empty last item.
    EXPECT_EQ(JsonField::CommaList(""), QStringList{""});
    EXPECT_EQ(JsonField::CommaList("Lee,"), (QStringList{"Lee", ""}));
}
