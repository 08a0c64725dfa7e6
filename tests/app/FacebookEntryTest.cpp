/*
 * Checks how one person's entry is filled from a Graph user object, and how that person's picture
 * is loaded. The id decides whether a fill is accepted and also forms the picture address. Loading
 * goes through a replaceable loader, so a test can hold back the answers and deliver them in the
 * order it wants.
 */
#include "core/entries/FacebookEntry.h"

#include "StoreFixture.h"

#include <QBuffer>

namespace
{
class FacebookEntryTest : public StoreFixture
{
protected:
    // The loader is static and outlives a test, while the lambda set below refers to a local
    // vector. Clearing it keeps a later test from calling into a vector that is gone.
    void TearDown() override { FacebookEntry::SetPictureLoader({}); }
};
} // namespace

TEST_F(FacebookEntryTest, AGraphUserFillsTheEntryAndMissingValuesKeepTheDefaults)
{
    FacebookEntry full;
    ASSERT_TRUE(full.FillData(Object(R"({"id":"1001","first_name":"Ann <i>","last_name":"O'Lee & Co",
        "gender":"female","installed":true,"email":"ann@mail.example","birthday":"04/23/1990"})")));
    EXPECT_EQ(full.FBID(), "1001");
    EXPECT_EQ(full.FirstName(), "Ann <i>");
    EXPECT_EQ(full.LastName(), "O'Lee & Co");
    EXPECT_EQ(full.Gender(), "female");
    EXPECT_TRUE(full.HasInstalled());
    EXPECT_EQ(full.EmailID(), "ann@mail.example");
    EXPECT_EQ(full.Birthdate(), "04/23/1990");
    EXPECT_EQ(full.ImageURL(), PICTURE_SERVICE + "/1001/picture");

    FacebookEntry sparse;
    // A numeric id becomes text, while an empty gender and a null email count as missing and keep
    // the defaults.
    ASSERT_TRUE(sparse.FillData(Object(R"({"id":1002,"gender":"","installed":false,"email":null})")));
    EXPECT_EQ(sparse.FBID(), "1002");
    EXPECT_EQ(sparse.Gender(), FacebookEntry::DEFAULT_GENDER);
    EXPECT_FALSE(sparse.HasInstalled());
    EXPECT_EQ(sparse.EmailID(), PLACEHOLDER_EMAIL);
    EXPECT_EQ(sparse.Birthdate(), FacebookEntry::DEFAULT_BIRTHDAY);
}

TEST_F(FacebookEntryTest, AnObjectWithoutAnIdIsRefusedAndChangesNothing)
{
    FacebookEntry entry;
    // A missing id, an empty one and the number 0 are all refused.
    for (const char* json : {R"({"first_name":"Ann"})", R"({"id":"","first_name":"Ann"})", R"({"id":0})"})
        EXPECT_FALSE(entry.FillData(Object(json))) << json;
    // The second object did carry a name, so the id has to be checked before other values are
    // stored.
    EXPECT_EQ(entry.FirstName(), "");
    EXPECT_EQ(entry.ImageURL(), "");
}

TEST_F(FacebookEntryTest, AnIdCannotAddPathSyntaxToThePictureAddress)
{
    FacebookEntry entry;
    ASSERT_TRUE(entry.FillData(Object(R"({"id":"../admin?x=1"})")));
    // The slash, question mark and equals sign are percent-encoded, so the whole id stays one path
    // segment.
    EXPECT_EQ(entry.ImageURL(), PICTURE_SERVICE + "/..%2Fadmin%3Fx%3D1/picture");
}

TEST_F(FacebookEntryTest, ThePictureLandsOnlyInAnEntryThatStillLivesAndOnlyWhenItIsOne)
{
    // Keeps each request's address and callback without answering, so that the entry's life can
    // end between request and answer.
    std::vector<std::pair<QUrl, std::function<void(const QByteArray&)>>> loads;
    FacebookEntry::SetPictureLoader([&](const QUrl& url, std::function<void(const QByteArray&)> done)
                                    { loads.emplace_back(url, std::move(done)); });
    QImage picture(FacebookEntry::PICTURE_SIZE, FacebookEntry::PICTURE_SIZE, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    auto kept = std::make_shared<FacebookEntry>();
    auto dropped = std::make_shared<FacebookEntry>();
    auto garbled = std::make_shared<FacebookEntry>();
    ASSERT_TRUE(kept->FillData(Object(R"({"id":"7"})")));
    ASSERT_TRUE(dropped->FillData(Object(R"({"id":"8"})")));
    ASSERT_TRUE(garbled->FillData(Object(R"({"id":"9"})")));
    kept->GetUserImage();
    dropped->GetUserImage();
    garbled->GetUserImage();
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].first.toString(), PICTURE_SERVICE + "/7/picture?width=170&height=170");

    // The request for 8 is still pending when its last owner here lets go. Its callback must then
    // do nothing, and must not touch the entry for 7.
    dropped.reset();
    loads[1].second(png);
    EXPECT_TRUE(kept->UsrImgBitmapData().isNull());
    loads[2].second("<html>not a picture</html>");
    EXPECT_TRUE(garbled->UsrImgBitmapData().isNull());
    loads[0].second(png);
    // Decoding a PNG may give another pixel format, so both sides are brought to RGB32 before they
    // are compared.
    EXPECT_EQ(kept->UsrImgBitmapData().convertToFormat(QImage::Format_RGB32), picture);
    kept->ResetData();
    EXPECT_TRUE(kept->UsrImgBitmapData().isNull());
    EXPECT_EQ(kept->FBID(), "");
}
