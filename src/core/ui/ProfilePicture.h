#pragma once
// A person's profile picture from the profile-picture service, asked for at the size it is shown at.

#include "platform/display/MovieClip.h"
#include "platform/motion/Owner.h"

#include <QSize>
#include <QString>
#include <QUrl>

namespace profile
{

// The service's address of the person's picture at the given size.
QUrl Address(const QString& fbid, QSize size);
// Loads the picture at once, on its own, into the container, stretched over the container's drawn face; a load
// that fails leaves the container as drawn. The load ends silently when the owner goes.
void LoadInto(const platform::MovieClip::Ptr& container, const QString& fbid, const platform::Owner& owner);

} // namespace profile
