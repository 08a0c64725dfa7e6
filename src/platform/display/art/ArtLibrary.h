#pragma once
// The app's own drawn clips, by name: each file is read once, on first use, and every clip made from it shares
// its pieces of artwork, so that a hundred buttons are rasterised as one.

#include "platform/display/art/ArtTemplate.h"

#include <QHash>

namespace platform
{

class ArtLibrary
{
public:
    // The clips compiled into the app.
    static ArtLibrary& App();

    // Clips are read from <folder>/<ClipName>.svg.
    explicit ArtLibrary(QString folder);

    // A fresh instance of the clip, named by its clip name; none, with a warning, when there is no such clip or
    // it cannot be read.
    MovieClip::Ptr Create(const QString& clipName);
    // The template behind a clip's instances, read on first use.
    ArtTemplate::Ptr Template(const QString& clipName);

private:
    QString m_folder;
    QHash<QString, ArtTemplate::Ptr> m_templates;
};

} // namespace platform
