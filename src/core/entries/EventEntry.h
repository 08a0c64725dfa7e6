#pragma once
// One occasion of the home screen: its name, icon, status, whether it is featured, and the moods a card for it is
// made with; the screens keep the pictures they load for it here.

#include "core/entries/MoodEntry.h"
#include "platform/display/Bitmap.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

class EventEntry
{
public:
    using Ptr = std::shared_ptr<EventEntry>;
    using List = std::vector<Ptr>;
    using ListPtr = std::shared_ptr<List>;

    inline static const QString EVENT_ACTIVE = QStringLiteral("active");
    inline static const QString EVENT_INACTIVE = QStringLiteral("inactive");
    inline static const QString EVENT_EXPIRED = QStringLiteral("expired");
    inline static const QString EVENT_NEW = QStringLiteral("new");

    void FillData(const QJsonObject& data);

    int EventID() const { return m_iEventID; }
    const QString& EventName() const { return m_strEventName; }
    // The large icon's address.
    const QString& IconURL() const { return m_strIconURL; }
    const MoodEntry::List& Moods() const { return m_lstMoods; }
    const QString& Status() const { return m_strStatus; }
    // Null until the home screen has loaded it.
    const QImage& IconBitmapData() const { return m_iconBitmapData; }
    void SetIconBitmapData(const QImage& image) { m_iconBitmapData = image; }
    bool IsFeatured() const { return m_bIsFeatured; }
    const QString& FeaturedImageURL() const { return m_strFeaturedImageURL; }
    // None until the featured pager has loaded it.
    const platform::Bitmap::Ptr& FeaturedBitmap() const { return m_featuredBitmap; }
    void SetFeaturedBitmap(platform::Bitmap::Ptr bitmap) { m_featuredBitmap = std::move(bitmap); }

    // Whether one of the occasion's moods has this id.
    bool HasMood(int moodID) const;
    // Takes copies of the pictures that an earlier record of the same occasion had loaded, where it had.
    void KeepPicturesOf(const EventEntry& earlier, bool withFeatured);

private:
    int m_iEventID = -1;
    QString m_strEventName;
    QString m_strDescription;
    QString m_strIconURL;
    int m_iOrder = -1;
    MoodEntry::List m_lstMoods;
    QString m_strStatus;
    QImage m_iconBitmapData;
    bool m_bIsFeatured = false;
    QString m_strFeaturedImageURL;
    platform::Bitmap::Ptr m_featuredBitmap;
};
