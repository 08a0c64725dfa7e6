#pragma once
// One part of a read clip, as a recipe for making it: a clip with its frames and children, a still piece of
// artwork, or a text field. Every instance of the clip is made from the same recipe and shares its pieces.

#include "platform/display/SvgPiece.h"
#include "platform/display/TextField.h"
#include "platform/display/art/SvgTransform.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace platform
{

struct ArtNode
{
    enum class Kind
    {
        Clip,
        Piece,
        Text
    };

    // What a part inside a clip does over the clip's frames. The part is reached from the clip by child indices;
    // an empty path is the clip itself.
    struct Track
    {
        std::vector<int> path;
        std::vector<bool> present;
        std::vector<QTransform> motion;
    };

    struct TextStyle
    {
        double width = 0;
        double height = 0;
        QString family;
        double size = 0;
        bool bold = false;
        QColor color;
        TextField::Align align = TextField::Align::Left;
        TextField::VAlign valign = TextField::VAlign::Middle;
        TextField::Fit fit = TextField::Fit::Shrink;
        bool input = false;
        QString restrict;
        int maxChars = 0;
        QString placeholder;
        QString sample;
    };

    Kind kind = Kind::Clip;
    QString name;
    Placement placement;
    double alpha = 1;

    std::shared_ptr<const PieceData> piece; // a piece
    TextStyle text;                         // a text field

    // A clip.
    int frames = 1;
    std::map<QString, int> labels;
    std::set<int> stops;
    bool plays = false;
    std::vector<std::unique_ptr<ArtNode>> children;
    std::vector<Track> tracks;
};

} // namespace platform
