/*
 * Keeps one user's Graph data and raw picture bytes, with the placeholder e-mail, picture service
 * and loader shared by the whole class. Configure comes before entries are made, since the
 * constructor copies the placeholder e-mail; the picture address is built in FillData, and
 * GetUserImage depends on it.
 */
#include "core/entries/FacebookEntry.h"

#include "core/entries/JsonField.h"
#include "platform/net/ImageLoader.h"

#include <QJsonValue>

namespace
{
// A static inside a function is built at first use, so entries constructed during program start-up
// still find it ready.
QString& PlaceholderEmail()
{
    static QString s_email;
    return s_email;
}

QString& PictureService()
{
    static QString s_service;
    return s_service;
}

FacebookEntry::PictureLoader& Loader()
{
    static FacebookEntry::PictureLoader s_loader;
    return s_loader;
}

// Graph leaves out what it does not know, or sends it empty, false or zero; none of these replaces a default.
void CopyIfGiven(const QJsonObject& user, const char* key, QString& field)
{
    // JsonField::Bool serves as the "was given" test here: an empty text, 0, false or null leaves
    // the field as it was.
    if (JsonField::Bool(user.value(key)))
        field = JsonField::Text(user.value(key));
}
} // namespace

void FacebookEntry::Configure(const QString& placeholderEmail, const QString& pictureService)
{
    PlaceholderEmail() = placeholderEmail;
    // Drops one trailing slash because FillData adds its own before the id.
    PictureService() = pictureService.endsWith(QLatin1Char('/')) ? pictureService.chopped(1) : pictureService;
}

void FacebookEntry::SetPictureLoader(PictureLoader loader)
{
    Loader() = std::move(loader);
}

FacebookEntry::FacebookEntry()
{
    ResetData();
}

void FacebookEntry::ResetData()
{
    m_strFBID.clear();
    m_strFirstName.clear();
    m_strLastName.clear();
    m_strGender = DEFAULT_GENDER;
    m_bHasInstalled = false;
    m_strBirthday = DEFAULT_BIRTHDAY;
    m_strImageURL.clear();
    m_strEmail = PlaceholderEmail();
    m_pictureBytes.clear();
}

bool FacebookEntry::FillData(const QJsonObject& user)
{
    // Tested before anything is written, so a refused object leaves the entry intact.
    if (!JsonField::Bool(user.value("id")))
        return false;
    m_strFBID = JsonField::Text(user.value("id"));
    CopyIfGiven(user, "gender", m_strGender);
    CopyIfGiven(user, "last_name", m_strLastName);
    CopyIfGiven(user, "first_name", m_strFirstName);
    // Only ever switches the flag on; ResetData is what turns it off, and likewise a refill keeps
    // earlier values for fields that are absent.
    if (JsonField::Bool(user.value("installed")))
        m_bHasInstalled = true;
    CopyIfGiven(user, "email", m_strEmail);
    CopyIfGiven(user, "birthday", m_strBirthday);
    // The id is Facebook's, so it goes into the path escaped, never as path syntax.
    m_strImageURL = PictureService() + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(m_strFBID)) +
                    QStringLiteral("/picture");
    return true;
}

void FacebookEntry::GetUserImage()
{
    if (!Loader() || m_strImageURL.isEmpty())
        return;
    QUrl address(m_strImageURL);
    // Both places of %1 take the same number, giving "width=170&height=170".
    address.setQuery(QStringLiteral("width=%1&height=%1").arg(PICTURE_SIZE));
    // The callback holds a weak pointer, so a pending load does not prolong the entry's life. The
    // entry must be owned by a shared_ptr, or the lock fails and the bytes are dropped. Empty
    // bytes keep the earlier picture.
    Loader()(address,
             [weak = weak_from_this()](const QByteArray& bytes)
             {
                 if (const auto entry = weak.lock(); entry && !bytes.isEmpty())
                     entry->m_pictureBytes = bytes;
             });
}

QImage FacebookEntry::UsrImgBitmapData() const
{
    return m_pictureBytes.isEmpty() ? QImage() : platform::ImageLoader::DecodePicture(m_pictureBytes);
}

QJsonObject FacebookEntry::ToFriendJson() const
{
    // The picture's key is sent with null; the bytes stay local.
    return {{"FBID", m_strFBID},          {"FirstName", m_strFirstName}, {"LastName", m_strLastName},
            {"EmailID", m_strEmail},      {"Gender", m_strGender},       {"HasInstalled", m_bHasInstalled},
            {"Birthdate", m_strBirthday}, {"ImageURL", m_strImageURL},   {"UsrImgBitmapData", QJsonValue::Null}};
}
