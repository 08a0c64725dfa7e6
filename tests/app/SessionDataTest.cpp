#include "core/entries/SessionData.h"

#include "CardAnswers.h"
#include "StoreFixture.h"

#include <cstring>

namespace
{
class SessionDataTest : public StoreFixture
{
protected:
    // A take as the recorder hands it over: its bytes, read position somewhere.
    static void Give(QBuffer& take, const QByteArray& bytes)
    {
        take.setData(bytes);
        take.open(QIODevice::ReadOnly);
        take.seek(bytes.size() / 2);
    }
    static QByteArray Contents(QBuffer& buffer)
    {
        buffer.seek(0);
        return buffer.readAll();
    }

    SessionData m_card;
};
} // namespace

TEST_F(SessionDataTest, ACardAnswerFillsTheCardItsInviteesAndLikes)
{
    m_store->SetSelectedEventID(3);
    m_card.SetInitialSessionData(CardDetailsAnswer());
    EXPECT_EQ(m_card.SessionID(), 42);
    EXPECT_EQ(m_card.SessionName(), "Happy <3 & more");
    EXPECT_EQ(m_card.HostFirstName(), "Hana");
    EXPECT_EQ(m_card.TLOFBID(), "300");
    EXPECT_EQ(m_card.StartDate(), "2026-11-30 09:00:00");
    EXPECT_EQ(m_card.HTML5PlayerLink(), "http://cards.example/play/AB12CD");
    EXPECT_EQ(m_card.RecordingType(), "solo");
    EXPECT_EQ(m_card.RecordingWrapper()->ListOfSoloRecordings()->size(), 2u);
    ASSERT_EQ(m_card.ListOfInvitees().size(), 1u);
    EXPECT_EQ(m_card.ListOfInvitees()[0]->LastName(), "Lee");
    ASSERT_EQ(m_card.SessionLikeData().size(), 2u);
    EXPECT_EQ(m_card.SessionLikeData()[1]->FBID(), "202");
    EXPECT_EQ(m_store->SelectedEventID(), 3);
}

TEST_F(SessionDataTest, LikesThatAreAbsentEmptyOrBrokenGiveNone)
{
    for (const QJsonValue& likes :
         {QJsonValue(), QJsonValue(""), QJsonValue("[]"), QJsonValue("{oops"), QJsonValue(R"({"fbid":"1"})")})
    {
        QJsonObject answer = CardDetailsAnswer();
        answer.remove("likes");
        if (!likes.isUndefined())
            answer["likes"] = likes;
        SessionData card;
        card.SetInitialSessionData(answer);
        EXPECT_TRUE(card.SessionLikeData().empty()) << likes.toString().toStdString();
        EXPECT_EQ(card.SessionID(), 42);
    }
}

TEST_F(SessionDataTest, TheTakeIsCopiedByteForByteInWholeSamples)
{
    // A signalling NaN, a negative zero and 1.0f, big-endian: a copy through float values could alter the first.
    const QByteArray samples = QByteArray::fromHex("7fa00001800000003f800000");
    QBuffer take;
    Give(take, samples);
    m_card.SetSoundByteArray(take);
    EXPECT_EQ(Contents(m_card.SoundByteArray()), samples);
    EXPECT_EQ(take.pos(), samples.size());

    // The copy is the record's own, and a new take replaces the old.
    take.close();
    take.setData(QByteArray(samples.size(), '\0'));
    EXPECT_EQ(Contents(m_card.SoundByteArray()), samples);
    QBuffer shorter;
    Give(shorter, QByteArray::fromHex("010203040506"));
    m_card.SetSoundByteArray(shorter);
    EXPECT_EQ(m_card.SoundByteArray().pos(), 0);
    EXPECT_EQ(Contents(m_card.SoundByteArray()), QByteArray::fromHex("01020304"));

    QBuffer empty;
    m_card.SetSoundByteArray(empty);
    EXPECT_TRUE(Contents(m_card.SoundByteArray()).isEmpty());
}

TEST_F(SessionDataTest, RemovingTheLocalUsersLikeRemovesOnlyTheirs)
{
    QJsonObject answer = CardDetailsAnswer();
    answer["likes"] = R"([{"fbid":"201"},{"fname":"No id"},{"fbid":"202"}])";
    m_card.SetInitialSessionData(answer);
    m_card.RemoveLocalUsersLike();
    EXPECT_EQ(m_card.SessionLikeData().size(), 3u);
    m_store->LocalUserFBEntry()->FillData(Object(R"({"id":"999"})"));
    m_card.RemoveLocalUsersLike();
    EXPECT_EQ(m_card.SessionLikeData().size(), 3u);

    m_store->LocalUserFBEntry()->FillData(Object(R"({"id":"201"})"));
    m_card.RemoveLocalUsersLike();
    ASSERT_EQ(m_card.SessionLikeData().size(), 2u);
    EXPECT_EQ(m_card.SessionLikeData()[0]->FirstName(), "No id");
    EXPECT_EQ(m_card.SessionLikeData()[1]->FBID(), "202");
}

TEST_F(SessionDataTest, ResetReturnsEveryFieldButLeavesThePickersListsAlone)
{
    m_card.SetInitialSessionData(CardDetailsAnswer());
    auto characters = std::make_shared<CharBGSelEntry::List>(1, std::make_shared<CharBGSelEntry>());
    m_card.SetCharacterList(characters);
    m_card.SetCharacterSelectedID(0);
    m_card.SetCharacterName("12");
    QBuffer take;
    Give(take, QByteArray(8, 'x'));
    m_card.SetSoundByteArray(take);

    m_card.Reset();
    EXPECT_EQ(m_card.SessionID(), -1);
    EXPECT_EQ(m_card.CharacterSelectedID(), -1);
    EXPECT_EQ(m_card.CharacterName(), "");
    EXPECT_EQ(m_card.RecordingType(), "solo");
    EXPECT_TRUE(m_card.ListOfInvitees().empty());
    EXPECT_TRUE(m_card.SessionLikeData().empty());
    EXPECT_TRUE(m_card.CharacterList()->empty());
    EXPECT_TRUE(m_card.RecordingWrapper()->ListOfSoloRecordings()->empty());
    EXPECT_TRUE(Contents(m_card.SoundByteArray()).isEmpty());
    EXPECT_EQ(characters->size(), 1u);
}
