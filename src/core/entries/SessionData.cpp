#include "core/entries/SessionData.h"

#include "core/VozuRedaruv.h"
#include "core/entries/JsonField.h"

#include <algorithm>

SessionData::SessionData()
{
    m_soundByteArray.open(QIODevice::ReadWrite);
}

void SessionData::SetInitialSessionData(const QJsonValue& details)
{
    if (!details.isObject())
        return;
    const QJsonObject card = details.toObject();
    FillCardDetails(card);
    m_strStartDate = JsonField::Text(card, "startDate");
    for (const QJsonValue& invitee : card.value("invitees").toArray())
    {
        auto entry = std::make_shared<InviteeEntry>();
        entry->FillData(invitee.toObject());
        m_lstInvitees.push_back(std::move(entry));
    }
    m_strHTML5PlayerLink = JsonField::Text(card, "html5PlayerLink");
    for (auto& like : SessionLikes::ListFromText(card.value("likes")))
        m_lstSessionLikes.push_back(std::move(like));
}

void SessionData::Reset()
{
    ResetCardDetails();
    m_iCharacterSelectedID = -1;
    m_iBackgroundSelectedID = -1;
    m_soundByteArray.close();
    m_soundByteArray.setData(QByteArray());
    m_soundByteArray.open(QIODevice::ReadWrite);
    // The picker lists are the picker's own objects: the record lets go of them rather than emptying them.
    m_lstCharacters = std::make_shared<CharBGSelEntry::List>();
    m_lstBackgrounds = std::make_shared<CharBGSelEntry::List>();
    m_lstInvitees.clear();
    m_strCharacterName.clear();
    m_strBackgroundName.clear();
    m_strRecordingType = RecordingEntry::RECORDING_TYPE_SOLO;
    m_strStartDate.clear();
    m_strHTML5PlayerLink.clear();
    m_lstSessionLikes.clear();
}

void SessionData::SetSoundByteArray(QBuffer& take)
{
    // The samples are copied as bytes: read as numbers and written back, some bit patterns (signalling NaNs) would
    // not survive.
    const QByteArray& given = take.data();
    const qsizetype whole = given.size() - given.size() % SAMPLE_BYTES;
    const QByteArray samples(given.constData(), whole);
    if (take.isOpen())
        take.seek(take.size());

    m_soundByteArray.close();
    m_soundByteArray.setData(samples);
    m_soundByteArray.open(QIODevice::ReadWrite);
    m_soundByteArray.seek(0);
}

void SessionData::RemoveLocalUsersLike()
{
    const VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    const QString me = store->LocalUserFBEntry()->FBID();
    // Logged out, the user has no id, and a like without one is somebody else's.
    if (me.isEmpty())
        return;
    const auto mine = std::find_if(m_lstSessionLikes.begin(), m_lstSessionLikes.end(),
                                   [&me](const SessionLikes::Ptr& like) { return like->FBID() == me; });
    if (mine != m_lstSessionLikes.end())
        m_lstSessionLikes.erase(mine);
}
