/*
 * Forms a picture's address from the hub's settings, has the hub load it, and lays the image over
 * the container's face as a new child.
 */
#include "core/ui/ProfilePicture.h"

#include "core/Main.h"
#include "core/ui/Layout.h"
#include "platform/display/Bitmap.h"

#include <QUrlQuery>

using namespace platform;

namespace profile
{

QUrl Address(const QString& fbid, QSize size)
{
    const Main* hub = Main::GetInstance();
    QString base = hub ? hub->Settings().profilePictureUrl.toString() : QString();
    // Trailing slashes go first, so that one slash joins the parts: a base ending in "pics//" with
    // id 42 gives "pics/42/picture".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The id is the social network's, so it goes into the path escaped, never as path syntax.
    QUrl address(base + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(fbid)) +
                 QStringLiteral("/picture"));
    address.setQuery(QStringLiteral("width=%1&height=%2").arg(size.width()).arg(size.height()));
    return address;
}

void LoadInto(const MovieClip::Ptr& container, const QString& fbid, const Owner& owner)
{
    Main* hub = Main::GetInstance();
    if (!container || !hub || fbid.isEmpty())
        return;
    // The face is measured before the load starts, so children added meanwhile do not change where
    // the picture lands.
    const QRectF face = container->ContentBounds();
    const QSize size(qRound(container->Width()), qRound(container->Height()));
    // A weak pointer keeps a pending load from holding the container alive; if it has gone by
    // then, the image is dropped.
    const std::weak_ptr<MovieClip> weakContainer = container;
    hub->LoadPicture(Address(fbid, size), owner,
                     [weakContainer, face](const QImage& image)
                     {
                         const auto held = weakContainer.lock();
                         if (!held || image.isNull())
                             return;
                         auto bitmap = Bitmap::Create(image);
                         layout::Stretch(*bitmap, face.width(), face.height());
                         bitmap->SetPosition(face.x(), face.y());
                         held->AddChild(bitmap);
                     });
}

} // namespace profile
