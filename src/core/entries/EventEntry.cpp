#include "core/entries/EventEntry.h"

#include "core/entries/JsonField.h"

namespace
{
const QString SMALL_ICON_SUFFIX = QStringLiteral(".png");
const QString LARGE_ICON_SUFFIX = QStringLiteral("_l.png");
const QString FEATURED = QStringLiteral("true");

// The server names the small icon; the large one lies beside it. Whatever follows the first ".png" is dropped.
QString LargeIconURL(const QString& icon)
{
    const qsizetype at = icon.indexOf(SMALL_ICON_SUFFIX);
    // An address without ".png" names no small icon to derive from; it is kept as given.
    if (at < 0)
        return icon;
    return icon.left(at) + LARGE_ICON_SUFFIX;
}
} // namespace

void EventEntry::FillData(const QJsonObject& data)
{
    m_iEventID = JsonField::Int(data, "id");
    m_iOrder = JsonField::Int(data, "order");
    m_strEventName = JsonField::Text(data, "name");
    m_strDescription = JsonField::Text(data, "description");
    m_strStatus = JsonField::Text(data, "status");
    m_strFeaturedImageURL = JsonField::Text(data, "imgurl");
    // Only the text "true" features an occasion; a JSON true does not.
    m_bIsFeatured = data.value("featured").isString() && data.value("featured").toString() == FEATURED;
    m_strIconURL = LargeIconURL(JsonField::Text(data, "icon"));

    const QJsonArray moods = JsonField::EmbeddedObject(data.value("moods")).value("moods").toArray();
    for (const QJsonValue& mood : moods)
    {
        auto entry = std::make_shared<MoodEntry>();
        entry->FillData(mood.toObject());
        m_lstMoods.push_back(std::move(entry));
    }
}

bool EventEntry::HasMood(int moodID) const
{
    for (const auto& mood : m_lstMoods)
        if (mood->MoodID() == moodID)
            return true;
    return false;
}

void EventEntry::KeepPicturesOf(const EventEntry& earlier, bool withFeatured)
{
    if (!earlier.m_iconBitmapData.isNull())
        m_iconBitmapData = earlier.m_iconBitmapData.copy();
    if (withFeatured && earlier.m_featuredBitmap && !earlier.m_featuredBitmap->Image().isNull())
        m_featuredBitmap = platform::Bitmap::Create(earlier.m_featuredBitmap->Image().copy());
}
