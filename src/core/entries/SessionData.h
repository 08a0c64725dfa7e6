#pragma once
// The card being viewed or recorded: the server's details of an existing card, and what the user picks and records
// for a message of their own.

#include "core/entries/CardDetails.h"
#include "core/entries/CharBGSelEntry.h"
#include "core/entries/InviteeEntry.h"
#include "core/entries/SessionLikes.h"

#include <QBuffer>
#include <QJsonValue>
#include <QString>

#include <memory>

class SessionData : public CardDetails
{
public:
    using Ptr = std::shared_ptr<SessionData>;
    // A take is a run of 32-bit samples.
    static constexpr int SAMPLE_BYTES = 4;

    SessionData();
    SessionData(const SessionData&) = delete;
    SessionData& operator=(const SessionData&) = delete;

    // Fills the record from a card details object; anything but an object changes nothing.
    void SetInitialSessionData(const QJsonValue& details);
    void Reset();
    // Drops the first like by the logged-in user, when there is one.
    void RemoveLocalUsersLike();

    // The take, as this record's own copy; readers move its position to the start before reading.
    QBuffer& SoundByteArray() { return m_soundByteArray; }
    // Copies the take's whole samples byte for byte, whatever they hold; 1 to 3 trailing bytes are no sample and are
    // left out. The given buffer's position ends at its end.
    void SetSoundByteArray(QBuffer& take);

    int CharacterSelectedID() const { return m_iCharacterSelectedID; }
    void SetCharacterSelectedID(int index) { m_iCharacterSelectedID = index; }
    int BackgroundSelectedID() const { return m_iBackgroundSelectedID; }
    void SetBackgroundSelectedID(int index) { m_iBackgroundSelectedID = index; }
    const CharBGSelEntry::ListPtr& CharacterList() const { return m_lstCharacters; }
    void SetCharacterList(CharBGSelEntry::ListPtr list) { m_lstCharacters = std::move(list); }
    const CharBGSelEntry::ListPtr& BackgroundList() const { return m_lstBackgrounds; }
    void SetBackgroundList(CharBGSelEntry::ListPtr list) { m_lstBackgrounds = std::move(list); }
    const InviteeEntry::List& ListOfInvitees() const { return m_lstInvitees; }
    // Asset ids, as decimal text, of the confirmed pair.
    const QString& CharacterName() const { return m_strCharacterName; }
    void SetCharacterName(const QString& name) { m_strCharacterName = name; }
    const QString& BackgroundName() const { return m_strBackgroundName; }
    void SetBackgroundName(const QString& name) { m_strBackgroundName = name; }
    const QString& RecordingType() const { return m_strRecordingType; }
    // The card's latest change; a like's answer replaces it.
    void SetEndDate(const QString& date) { m_strEndDate = date; }
    const QString& StartDate() const { return m_strStartDate; }
    const QString& HTML5PlayerLink() const { return m_strHTML5PlayerLink; }
    // Live: the experience adds and removes the user's own like.
    SessionLikes::List& SessionLikeData() { return m_lstSessionLikes; }
    const SessionLikes::List& SessionLikeData() const { return m_lstSessionLikes; }

private:
    int m_iCharacterSelectedID = -1;
    int m_iBackgroundSelectedID = -1;
    QBuffer m_soundByteArray;
    CharBGSelEntry::ListPtr m_lstCharacters = std::make_shared<CharBGSelEntry::List>();
    CharBGSelEntry::ListPtr m_lstBackgrounds = std::make_shared<CharBGSelEntry::List>();
    InviteeEntry::List m_lstInvitees;
    QString m_strCharacterName;
    QString m_strBackgroundName;
    QString m_strRecordingType = RecordingEntry::RECORDING_TYPE_SOLO;
    QString m_strStartDate;
    QString m_strHTML5PlayerLink;
    SessionLikes::List m_lstSessionLikes;
};
