#pragma once
// Turns an SVG file drawn to the art conventions into a clip: named groups become named parts, plain artwork
// between them becomes still pieces, animateTransform becomes frames, and marked text becomes text fields. Every
// file is read as data, whether it is the app's own or downloaded: one that breaks the rules is refused with a
// reason and gives no clip.

#include "platform/display/art/ArtTemplate.h"

#include <QByteArray>
#include <QLoggingCategory>

namespace platform
{

Q_DECLARE_LOGGING_CATEGORY(lcArt)

class ArtLoader
{
public:
    // A minute of frames: a timeline longer than that is not a drawing.
    static constexpr int MAX_FRAMES = 1800;
    // Frames times moving parts that one file may ask to be kept.
    static constexpr qint64 MAX_FRAME_SAMPLES = 50000;

    struct Parsed
    {
        ArtTemplate::Ptr art;
        QString error;
    };
    // Reads the file once into a template from which instances are made cheaply.
    static Parsed Parse(const QByteArray& svg);

    struct Loaded
    {
        MovieClip::Ptr clip;
        QString error;
    };
    // A downloaded file: one instance of it, or why it was refused.
    static Loaded LoadUntrusted(const QByteArray& svg);
};

} // namespace platform
