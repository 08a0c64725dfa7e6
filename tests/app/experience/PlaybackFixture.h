#pragma once
// The real app logged in on its home screen, with a card of solo messages by people of the people service as the card
// being viewed, and the playback screens added above everything on the offscreen stage.

#include "app/HomeFixture.h"

#include "platform/device/AnalyticsService.h"

#include <QJsonDocument>

class PlaybackFixture : public HomeFixture
{
protected:
    static constexpr int CARD_MOOD = 101;
    static constexpr int SELECTED_MOOD = 7;

    struct Message
    {
        QString fbid;
        QString firstName;
        QString lastName;
        int charID;
        int bgID;
    };
    struct Like
    {
        QString fbid;
        QString firstName;
        QString lastName;
    };

    static QJsonObject Recording(const Message& message)
    {
        return {{"url", "http://127.0.0.1:9/voice/" + message.fbid + ".mp3"},
                {"fbid", message.fbid},
                {"fname", message.firstName},
                {"lname", message.lastName},
                {"charID", message.charID},
                {"bgID", QString::number(message.bgID)},
                {"rectype", "solo"}};
    }

    // A card as the server describes it, its messages and likes in order.
    void SetCard(const std::vector<Message>& messages, const std::vector<Like>& likes)
    {
        QJsonArray recordings;
        for (const Message& message : messages)
            recordings << Recording(message);
        QJsonArray likeObjects;
        for (const Like& like : likes)
            likeObjects << QJsonObject{{"fbid", like.fbid}, {"fname", like.firstName}, {"lname", like.lastName}};
        Store().ResetCurrentSessionData();
        Store().CurrentSessionData()->SetInitialSessionData(
            QJsonObject{{"sessionID", "42"},
                        {"sessionName", "Grandma's 80th"},
                        {"moodID", CARD_MOOD},
                        {"sessionRecordings", recordings},
                        {"likes", QString::fromUtf8(QJsonDocument(likeObjects).toJson(QJsonDocument::Compact))}});
        auto mood = std::make_shared<MoodEntry>();
        mood->FillData(QJsonObject{{"id", SELECTED_MOOD}});
        Store().SetSelectedMoodEntry(mood);
    }

    void SetThreeMessageCard(const std::vector<Like>& likes = {{"201", "Ann", "Lee"}, {"202", "Bob", "Moss"}})
    {
        SetCard(
            {{"1002", "Ben", "Okafor", 101, 201}, {"1004", "Dev", "Patel", 102, 202}, {"1005", "Elena", "", 101, 201}},
            likes);
    }

    template <typename T> std::shared_ptr<T> Show()
    {
        auto screen = std::make_shared<T>();
        m_stage->AddChild(screen);
        return screen;
    }

    // The events of that name written so far, with their parameters.
    QList<QJsonObject> Logged(const QString& name) const
    {
        QList<QJsonObject> found;
        const auto bytes = platform::StorageFolder::Instance().Read(platform::AnalyticsService::FILE_NAME);
        for (const QByteArray& line : bytes.value_or(QByteArray()).split('\n'))
            if (const QJsonObject event = QJsonDocument::fromJson(line).object();
                event.value("name").toString() == name)
                found << event.value("params").toObject();
        return found;
    }
};
