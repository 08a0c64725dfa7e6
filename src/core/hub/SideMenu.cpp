// The hub's side of the side menu and of the privacy page that the menu opens.

#include "core/GlobalUIManager.h"
#include "core/Main.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"

// Fetches pictures through the hub's picture client, as raw bytes or decoded into an image, and
// opens and closes the privacy page. The decoded form is built on the byte form, so both share its
// size limit and its way of reporting failure.
void Main::LoadPicture(const QUrl& address, const platform::Owner& owner, std::function<void(const QImage&)> done)
{
    LoadPictureBytes(address, owner,
                     [done](const QByteArray& bytes) { done(platform::ImageLoader::DecodePicture(bytes)); });
}

void Main::LoadPictureBytes(const QUrl& address, const platform::Owner& owner,
                            std::function<void(const QByteArray&)> done)
{
    // Without a client done is not called, unlike after a failed download.
    if (!m_pictureClient)
        return;
    // A failed download reaches done as an empty byte array; its error text is dropped.
    m_pictureClient->Download(
        address, owner, done, [done](const QString&) { done({}); }, platform::ImageLoader::MAX_PICTURE_BYTES);
}

void Main::ShowPrivacyUI()
{
    if (m_globalUIManager)
        m_globalUIManager->ShowPrivacyUI();
}

void Main::HidePrivacyUI()
{
    if (m_globalUIManager)
        m_globalUIManager->HidePrivacyUI();
}
