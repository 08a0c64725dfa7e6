#pragma once
// One Facebook user (the logged-in user, a friend, a card's recipient) as a Graph user object describes them,
// with their profile picture once it has loaded. The picture is kept as it came, a few kilobytes, and decoded only
// when it is shown: a person has hundreds of friends, and their pictures decoded would take as many megabytes.

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class FacebookEntry : public std::enable_shared_from_this<FacebookEntry>
{
public:
    using Ptr = std::shared_ptr<FacebookEntry>;
    using List = std::vector<Ptr>;
    using ListPtr = std::shared_ptr<List>;
    // Fetches a picture and hands over its bytes as they came, or none when the load failed.
    using PictureLoader = std::function<void(const QUrl& address, std::function<void(const QByteArray&)> done)>;

    inline static const QString DEFAULT_GENDER = QStringLiteral("undefined");
    inline static const QString DEFAULT_BIRTHDAY = QStringLiteral("01/01/1901");
    static constexpr int PICTURE_SIZE = 170;

    // The deployment's placeholder e-mail address and profile-picture service, for every entry made afterwards.
    static void Configure(const QString& placeholderEmail, const QString& pictureService);
    // The network's picture client; without one no picture loads.
    static void SetPictureLoader(PictureLoader loader);

    FacebookEntry();

    // Fills the entry from a Graph user object. An object without an id changes nothing and gives false.
    bool FillData(const QJsonObject& user);
    // Starts loading the profile picture; returns at once. The result lands in this entry only while it lives.
    void GetUserImage();
    void ResetData();

    const QString& FBID() const { return m_strFBID; }
    const QString& FirstName() const { return m_strFirstName; }
    const QString& LastName() const { return m_strLastName; }
    const QString& Gender() const { return m_strGender; }
    bool HasInstalled() const { return m_bHasInstalled; }
    // Graph's month/day/year; "01/01/1901" when none was given.
    const QString& Birthdate() const { return m_strBirthday; }
    const QString& ImageURL() const { return m_strImageURL; }
    const QString& EmailID() const { return m_strEmail; }
    // The picture, decoded anew at each call; null until it has loaded, and when what came is no picture.
    QImage UsrImgBitmapData() const;

    // The entry as one friend of the friends text that the server receives.
    QJsonObject ToFriendJson() const;

private:
    QString m_strFBID;
    QString m_strFirstName;
    QString m_strLastName;
    QString m_strGender;
    bool m_bHasInstalled = false;
    QString m_strBirthday;
    QString m_strImageURL;
    QString m_strEmail;
    QByteArray m_pictureBytes;
};
