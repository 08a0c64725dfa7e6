// The maker's server endpoint: the form-encoded actions of the main flow and of the experience.
#pragma once

#include "CardRecords.h"
#include "FormBody.h"
#include "HttpReply.h"
#include "KeptAnswers.h"

#include <functional>

class Catalogue;
class Database;
class PeopleService;

class CardService
{
public:
    CardService(Database& database, Catalogue& catalogue, PeopleService& people, QString publicUrl,
                QString voicesDir);

    // What can be worked out from a request's body alone: its fields, its mark, and its take as MP3.
    // Pure, so that it runs on any thread and the long part of a card's request leaves the database free.
    struct Prepared
    {
        std::optional<FormBody::Fields> m_form;
        QByteArray m_digest;
        std::optional<QByteArray> m_voiceMp3;
    };
    static Prepared Prepare(const QByteArray& body);

    HttpReply Handle(const Prepared& request);
    // Forgets remembered answers older than the re-send window, and voices that no card names.
    void Prune();

private:
    using Fields = FormBody::Fields;
    using Action = QByteArray (CardService::*)(const Fields&);
    using ListAction = KeptAnswers::Answer (CardService::*)(const Fields&);

    // Runs a changing action once: the same form again gets the first answer and changes nothing more.
    QByteArray Remembered(const Fields& form, Action action);

    QByteArray Register(const Fields& form);
    KeptAnswers::Answer GetMoodDetails(const Fields& form);
    QByteArray CreateSession(const Fields& form);
    QByteArray ValidateCode(const Fields& form);
    KeptAnswers::Answer Sessions(const Fields& form);
    QByteArray AddToInviteeList(const Fields& form);
    QByteArray UpdateFriendsDetails(const Fields& form);
    QByteArray RegisterUserActivity(const Fields& form);
    QByteArray AddFbidsToInviteeList(const Fields& form);
    QByteArray RegisterUserFriends(const Fields& form);
    QByteArray GetSessionDetails(const Fields& form);
    QByteArray GetAssetList(const Fields& form);
    QByteArray HandleVoiceData(const Fields& form);
    QByteArray LikeSession(const Fields& form);
    QByteArray UnlikeSession(const Fields& form);

    // Builds the answer of a card-list action for a registered person, at the time now.
    using ListBuilder = std::function<QByteArray(const UserRow&, const QString&)>;
    // The answer of a card-list action for the person that the form names, with its gzip form, kept while nothing it
    // shows changes.
    KeptAnswers::Answer CardList(const Fields& form, const QString& action, const ListBuilder& build);
    // The card, when the person is registered and may take part in it.
    std::optional<CardRow> CardOfParticipant(const QString& ssidText, const QString& fbid) const;
    std::optional<QString> StoreVoice(qint64 ssid);
    bool AddRecording(qint64 ssid, qint64 muid, const QString& file, const QString& charId, const QString& bgId,
                      const QString& type);
    qint64 FreshId(const QString& table, const QString& column) const;
    QString FreshCode() const;

    Database& m_database;
    Catalogue& m_catalogue;
    PeopleService& m_people;
    CardRecords m_records;
    QString m_publicUrl;
    QString m_voicesDir;
    const Prepared* m_request = nullptr; // the request being handled
    KeptAnswers m_keptLists;
};
