/*
 * Turns the bytes of an SVG drawing into a tree of ArtNodes and wraps it as a template that clips
 * are made from. SvgReader gives an element tree; a Converter gathers the gradients, then walks
 * the tree in drawing order, collecting runs of plain artwork into pieces and giving parts and
 * text fields nodes of their own. Timelines are only noted during the walk and worked out after
 * it, since their length can depend on motions found deep inside. Failures travel as texts: the
 * first one ends the walk, and the caller then gets no art.
 */
#include "platform/display/art/ArtLoader.h"

#include "platform/display/art/PieceBuilder.h"
#include "platform/display/art/SvgReader.h"
#include "platform/display/art/TransformMotion.h"

#include <QSet>

namespace platform
{

Q_LOGGING_CATEGORY(lcArt, "vr.art")

namespace
{
const QString DEFAULT_FONT_FAMILY = QStringLiteral("Lato");
constexpr double DEFAULT_FONT_SIZE = 28;
constexpr int BOLD_WEIGHT = 600;
const QColor INK(0x23, 0x21, 0x3A);
// Significant digits when a gathered opacity is written back as text: a third becomes
// 0.3333333333.
constexpr int NUMBER_DIGITS = 10;
// The pixels that framing the pieces of one file may look at: some ninety screens' worth.
constexpr qint64 MEASURE_BUDGET = 64LL * 1024 * 1024;

// Where artwork stands inside the clip being filled: under the plain groups between it and the clip.
struct Context
{
    QTransform around;
    // The attributes that groups outside hand down to what they hold, the outermost first.
    std::vector<SvgAttributes> groups;
    // The opacity of the plain groups between the artwork and its clip.
    double alpha = 1;
};

// A part whose presence or movement a timeline drives.
struct Driven
{
    std::vector<int> path; // from the timeline's clip
    std::vector<TransformMotion> motions;
    // The part's transform attribute alone, without the groups around it; Sample needs it to take
    // it back out of the motion.
    QTransform own;
    // The data-in list stays text until FinishTimelines, because the frames it names can be
    // checked only once the timeline's length is known.
    QString in;
};

// What the walk gathers about a clip that has frames of its own; FinishTimelines turns it into the
// clip's labels, stops and tracks.
struct Timeline
{
    // Stays valid while the tree grows: nodes are held by unique_ptr, so a growing list of
    // children moves the pointers and not the nodes.
    ArtNode* clip = nullptr;
    // Paths are built from the file's clip; dropping this many leading steps makes them relative
    // to the timeline's clip. At depth 1, path {2, 0} becomes {0}.
    size_t depth = 0; // how far below the file's clip it is
    int frames = 0;   // given by data-frames; 0 when its motions decide
    QString labels;
    QString stops;
    std::vector<Driven> parts;
};

QString NameFor(const SvgElement& element)
{
    const QString id = element.Attribute(u"id");
    return id.isEmpty() ? QStringLiteral("a group without an id") : QStringLiteral("\"%1\"").arg(id);
}

// A missing opacity, or one that is not a plain number, counts as opaque; a number out of range is
// clamped, so 1.5 gives 1.
double OpacityOf(const SvgElement& element)
{
    bool ok = false;
    const double opacity = element.Attribute(u"opacity").toDouble(&ok);
    return ok ? std::clamp(opacity, 0.0, 1.0) : 1.0;
}

// What a group hands down to the artwork inside it. Its placement and opacity go to the part it makes instead.
SvgAttributes HandedDown(const SvgElement& element)
{
    // Built once and then only read: clips are parsed on several reader threads at once, and the
    // language makes the first construction of a local static thread-safe.
    static const QSet<QString> own = {
        QStringLiteral("id"),      QStringLiteral("transform"), QStringLiteral("class"),
        QStringLiteral("opacity"), QStringLiteral("width"),     QStringLiteral("height"),
        QStringLiteral("viewBox"), QStringLiteral("x"),         QStringLiteral("y"),
        QStringLiteral("version"), QStringLiteral("baseProfile"), QStringLiteral("preserveAspectRatio"),
    };
    SvgAttributes kept;
    for (const auto& attribute : element.attributes)
        if (!own.contains(attribute.first) && !attribute.first.startsWith(QStringLiteral("data-")))
            kept.push_back(attribute);
    return kept;
}

bool IsDefinition(const QString& tag)
{
    return tag == QStringLiteral("linearGradient") || tag == QStringLiteral("radialGradient");
}

// A group becomes a clip of its own when it can be addressed by its id, comes and goes by data-in,
// or has a motion as a direct child. Other groups are plain artwork or dissolve into what they
// hold.
bool IsPart(const SvgElement& element)
{
    if (element.tag != QStringLiteral("g"))
        return false;
    if (element.HasAttribute(u"id") || element.HasAttribute(u"data-in"))
        return true;
    return std::any_of(element.children.begin(), element.children.end(),
                       [](const SvgElement& child) { return child.tag == QStringLiteral("animateTransform"); });
}

// Text without an id is drawn as part of the artwork; only an id makes it a field.
bool IsTextField(const SvgElement& element)
{
    return element.tag == QStringLiteral("text") && element.HasAttribute(u"id");
}

// Looks at any depth, so that a plain group is taken apart even when the part inside it is several
// groups down.
bool HoldsParts(const SvgElement& element)
{
    return std::any_of(element.children.begin(), element.children.end(), [](const SvgElement& child) {
        return IsPart(child) || IsTextField(child) || HoldsParts(child);
    });
}

QString TextOf(const SvgElement& element)
{
    QString text = element.text;
    for (const auto& child : element.children)
        text += TextOf(child);
    return text;
}

// "3", "1-3,5": the frames of a timeline of that many frames that the list names, or none with an error.
std::optional<std::vector<bool>> ReadFrameSet(const QString& list, int frames, QString& error)
{
    // An empty list names no frame and is no error. The count must not be negative, or the cast
    // would ask for a huge vector; FinishTimelines passes at least 1.
    std::vector<bool> set(static_cast<size_t>(frames), false);
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
    {
        const QStringList ends = item.split(u'-');
        bool okFirst = false, okLast = false;
        const int first = ends.front().trimmed().toInt(&okFirst);
        const int last = ends.size() == 2 ? ends.back().trimmed().toInt(&okLast) : first;
        // Refuses an open range such as "2-", a backward one such as "3-1", and frame 0, since
        // frames count from 1.
        if (!okFirst || (ends.size() == 2 && !okLast) || ends.size() > 2 || first < 1 || last < first)
        {
            error = QStringLiteral("\"%1\" is not a list of frames such as 1-3,5").arg(list);
            return std::nullopt;
        }
        // Must come before the loop below, which writes to the set without a bounds check.
        if (last > frames)
        {
            error = QStringLiteral("frame %1 is past the last frame, %2").arg(last).arg(frames);
            return std::nullopt;
        }
        // With 6 frames, "1-3,5" sets indices 0, 1, 2 and 4. Overlapping items merely set a frame
        // twice.
        for (int frame = first; frame <= last; ++frame)
            set[static_cast<size_t>(frame - 1)] = true;
    }
    return set;
}

// Converts one file and is then spent: definitions, timelines and the error pile up in it, so
// Parse makes a new one for each drawing.
class Converter
{
public:
    QString Convert(const SvgElement& svg, ArtNode& root)
    {
        // A pass of its own ahead of the artwork, because a shape may refer to a gradient that
        // stands later in the file.
        CollectDefinitions(svg);
        // The file's clip gets timeline 0, the index Fill is given below; parts that have no
        // nearer timeline are noted there.
        StartTimeline(svg, root, 0);
        Context context;
        context.groups.push_back(HandedDown(svg));
        Fill(svg, root, {}, 0, context);
        // The timelines may be finished only without an error: a data-frames value that failed its
        // check would otherwise be used as a length.
        if (!m_error.isEmpty())
            return m_error;
        return FinishTimelines();
    }

private:
    // The clip being filled and what its children need to find their place in it. It holds
    // references, so it must not outlive the Fill call that makes it.
    struct Scope
    {
        ArtNode& clip;
        const std::vector<int>& path;
        // An index and not a pointer, since starting a timeline further in can reallocate the
        // list.
        size_t timeline;
        PieceBuilder& run;
    };

    void Fail(const QString& error)
    {
        if (m_error.isEmpty())
            m_error = error;
    }

    void CollectDefinitions(const SvgElement& element)
    {
        if (IsDefinition(element.tag) && element.HasAttribute(u"id"))
        {
            // Kept as written-out markup under its id; when two share an id, the later one in the
            // file replaces the earlier.
            m_definitions[element.Attribute(u"id")] = PieceBuilder::Write(element);
            return;
        }
        for (const auto& child : element.children)
            CollectDefinitions(child);
    }

    void StartTimeline(const SvgElement& group, ArtNode& clip, size_t depth)
    {
        Timeline timeline;
        timeline.clip = &clip;
        timeline.depth = depth;
        timeline.labels = group.Attribute(u"data-labels");
        timeline.stops = group.Attribute(u"data-stops");
        if (group.HasAttribute(u"data-frames"))
        {
            bool ok = false;
            timeline.frames = group.Attribute(u"data-frames").toInt(&ok);
            if (!ok || timeline.frames < 1 || timeline.frames > ArtLoader::MAX_FRAMES)
                Fail(QStringLiteral("data-frames of %1 must be a number of frames from 1 to %2")
                         .arg(NameFor(group))
                         .arg(ArtLoader::MAX_FRAMES));
        }
        m_timelines.push_back(std::move(timeline));
    }

    // Fills a clip with what the group holds, in drawing order.
    void Fill(const SvgElement& group, ArtNode& clip, const std::vector<int>& path, size_t timeline,
              const Context& context)
    {
        // One builder for each clip filled, so that artwork is never merged across the border of a
        // clip.
        PieceBuilder run(m_definitions, m_measureBudget);
        Scope scope{clip, path, timeline, run};
        for (const auto& child : group.children)
            Visit(child, scope, context);
        // Takes the artwork after the last part, which no later Append would flush.
        Flush(scope);
    }

    void Visit(const SvgElement& element, Scope& scope, const Context& context)
    {
        if (!m_error.isEmpty() || element.IsText() || IsDefinition(element.tag))
            return;
        if (element.tag == QStringLiteral("defs") || element.tag == QStringLiteral("animateTransform"))
            return;
        if (IsPart(element))
            return AddClip(element, scope, context);
        if (IsTextField(element))
            return AddText(element, scope, context);
        if (element.tag == QStringLiteral("g") && HoldsParts(element))
        {
            // A plain group around parts dissolves: its placement and looks pass to what it holds.
            Context inner = context;
            // In Qt the left factor acts first: a group moved by 5 inside one scaled by 2 takes x
            // = 1 to 6 and then to 12.
            inner.around = OwnTransform(element) * context.around;
            inner.groups.push_back(HandedDown(element));
            // Multiplies through nested groups: 0.5 inside 0.5 leaves 0.25 for what they hold.
            inner.alpha *= OpacityOf(element);
            for (const auto& child : element.children)
                Visit(child, scope, inner);
            return;
        }
        if (context.alpha == 1)
            return scope.run.Add(element, context.around, context.groups);
        // A copy, because the context also serves the siblings still to come. HandedDown leaves
        // opacity out of the groups, so the one added here is not counted twice.
        auto groups = context.groups;
        groups.push_back({{QStringLiteral("opacity"), QString::number(context.alpha, 'g', NUMBER_DIGITS)}});
        scope.run.Add(element, context.around, groups);
    }

    QTransform OwnTransform(const SvgElement& element)
    {
        const auto transform = svg::ReadTransform(element.Attribute(u"transform"));
        if (!transform)
            Fail(QStringLiteral("the transform of %1 cannot be read").arg(NameFor(element)));
        return transform.value_or(QTransform());
    }

    // Closes the run of artwork gathered so far and adds it as one piece; where there is none, no
    // empty node is made.
    void Flush(Scope& scope)
    {
        auto piece = scope.run.Take();
        if (!piece)
            return;
        auto node = std::make_unique<ArtNode>();
        node->kind = ArtNode::Kind::Piece;
        node->piece = std::move(piece);
        scope.clip.children.push_back(std::move(node));
    }

    // Adds a node to the clip being filled, after the artwork before it, and returns its path.
    std::vector<int> Append(Scope& scope, std::unique_ptr<ArtNode> node)
    {
        // Comes before the index is taken, as the piece it may add occupies a place itself: with a
        // shape ahead of the first part, the piece is child 0 and the part child 1.
        Flush(scope);
        std::vector<int> path = scope.path;
        path.push_back(static_cast<int>(scope.clip.children.size()));
        scope.clip.children.push_back(std::move(node));
        return path;
    }

    std::vector<TransformMotion> MotionsOf(const SvgElement& group)
    {
        std::vector<TransformMotion> motions;
        for (const auto& child : group.children)
        {
            if (child.tag != QStringLiteral("animateTransform"))
                continue;
            QString error;
            if (auto motion = TransformMotion::Read(child, error))
                motions.push_back(std::move(*motion));
            else
                Fail(QStringLiteral("%1: %2").arg(NameFor(group), error));
        }
        return motions;
    }

    void AddClip(const SvgElement& group, Scope& scope, const Context& context)
    {
        const QTransform own = OwnTransform(group);
        auto node = std::make_unique<ArtNode>();
        // Still good after the node is moved into the tree below, since only its ownership moves.
        ArtNode& clip = *node;
        clip.name = group.Attribute(u"id");
        // The dissolved groups have no node, so their placement and opacity are folded into this
        // part's.
        clip.placement = svg::Decompose(own * context.around);
        clip.alpha = context.alpha * OpacityOf(group);
        const std::vector<int> path = Append(scope, std::move(node));

        std::vector<TransformMotion> motions = MotionsOf(group);
        const bool moves = !motions.empty();
        const QString in = group.Attribute(u"data-in");
        // A part that moves or comes and goes is driven by the timeline around it.
        const bool driven = moves || !in.isEmpty();
        if (driven)
        {
            // Used up before StartTimeline below, which may reallocate the list and leave this
            // reference dangling.
            Timeline& outer = m_timelines[scope.timeline];
            std::vector<int> fromOuter(path.begin() + static_cast<std::ptrdiff_t>(outer.depth), path.end());
            outer.parts.push_back({std::move(fromOuter), std::move(motions), own, in});
        }
        // A named group keeps a timeline of its own for what moves inside it, unless it moves itself: then the
        // timeline around it drives its insides too, so that one clip plays or stops all of a figure's movement.
        size_t timeline = scope.timeline;
        // Coming and going by data-in does not count as moving here. With data-frames a named
        // group that moves has both: the outer timeline drives the group itself, its own drives
        // the insides. An unnamed group stays with the outer timeline even if it has data-frames.
        if (!clip.name.isEmpty() && (group.HasAttribute(u"data-frames") || !moves))
        {
            StartTimeline(group, clip, path.size());
            timeline = m_timelines.size() - 1;
        }

        // Placement and opacity start afresh, as the clip's node already carries them and they
        // would otherwise apply twice; colours, fonts and the like are still handed down.
        Context inner;
        inner.groups = context.groups;
        inner.groups.push_back(HandedDown(group));
        Fill(group, clip, path, timeline, inner);
    }

    void AddText(const SvgElement& text, Scope& scope, const Context& context)
    {
        auto node = std::make_unique<ArtNode>();
        node->kind = ArtNode::Kind::Text;
        node->name = text.Attribute(u"id");
        const auto x = svg::ReadNumbers(text.Attribute(u"x"));
        const auto y = svg::ReadNumbers(text.Attribute(u"y"));
        const QTransform box = QTransform::fromTranslate(x.empty() ? 0 : x.front(), y.empty() ? 0 : y.front());
        // The x and y lie in the text's own coordinates, so they act before its transform: x = 10
        // under a scale of 2 puts the box at 20.
        node->placement = svg::Decompose(box * OwnTransform(text) * context.around);
        node->alpha = context.alpha * OpacityOf(text);
        node->text = StyleOf(text, context);
        Append(scope, std::move(node));
    }

    // The attribute on the element itself, or as the groups around it hand it down.
    static QString Inherited(const SvgElement& element, const Context& context, QStringView name)
    {
        if (element.HasAttribute(name))
            return element.Attribute(name);
        // From the innermost group outwards, so the nearest one that has the attribute wins.
        for (auto it = context.groups.rbegin(); it != context.groups.rend(); ++it)
            for (const auto& [key, value] : *it)
                if (key == name)
                    return value;
        return {};
    }

    ArtNode::TextStyle StyleOf(const SvgElement& text, const Context& context)
    {
        ArtNode::TextStyle style;
        const QString name = NameFor(text);
        bool okWidth = false, okHeight = false;
        style.width = text.Attribute(u"data-width").toDouble(&okWidth);
        style.height = text.Attribute(u"data-height").toDouble(&okHeight);
        if (!okWidth || !okHeight || style.width <= 0 || style.height <= 0)
            Fail(QStringLiteral("text field %1 needs data-width and data-height").arg(name));

        // Takes the first family of the list without its quotes: "'Lato', sans-serif" gives Lato.
        const QString family = Inherited(text, context, u"font-family").split(u',').front().trimmed();
        style.family = family.isEmpty() ? DEFAULT_FONT_FAMILY : QString(family).remove(u'\'').remove(u'"');
        const auto size = svg::ReadNumbers(Inherited(text, context, u"font-size"));
        style.size = size.empty() || size.front() <= 0 ? DEFAULT_FONT_SIZE : size.front();
        const QString weight = Inherited(text, context, u"font-weight");
        // A word such as "normal" converts to 0 and so is not bold; "700" is.
        style.bold = weight == QStringLiteral("bold") || weight == QStringLiteral("bolder") ||
                     weight.toInt() >= BOLD_WEIGHT;
        // A fill that is no plain colour, such as "none" or a reference to a gradient, falls back
        // to the ink colour, as does a missing one.
        const QColor color = QColor::fromString(Inherited(text, context, u"fill"));
        style.color = color.isValid() ? color : INK;

        static const std::map<QString, TextField::Align> aligns = {{QStringLiteral("left"), TextField::Align::Left},
                                                                  {QStringLiteral("center"), TextField::Align::Center},
                                                                  {QStringLiteral("right"), TextField::Align::Right}};
        static const std::map<QString, TextField::VAlign> valigns = {
            {QStringLiteral("top"), TextField::VAlign::Top},
            {QStringLiteral("middle"), TextField::VAlign::Middle},
            {QStringLiteral("bottom"), TextField::VAlign::Bottom}};
        static const std::map<QString, TextField::Fit> fits = {{QStringLiteral("none"), TextField::Fit::None},
                                                              {QStringLiteral("shrink"), TextField::Fit::Shrink},
                                                              {QStringLiteral("ellipsis"), TextField::Fit::Ellipsis},
                                                              {QStringLiteral("wrap"), TextField::Fit::Wrap},
                                                              {QStringLiteral("whole"), TextField::Fit::Whole}};
        style.align = Choose(text, u"data-align", aligns, TextField::Align::Left);
        style.valign = Choose(text, u"data-valign", valigns, TextField::VAlign::Middle);
        style.fit = Choose(text, u"data-fit", fits, TextField::Fit::Shrink);

        style.input = text.Attribute(u"data-input") == QStringLiteral("true");
        style.restrict = text.Attribute(u"data-restrict");
        // The restriction is one character class; a bracket or escape would let it become another pattern.
        if (style.restrict.contains(u'[') || style.restrict.contains(u']') || style.restrict.contains(u'\\'))
            Fail(QStringLiteral("data-restrict of %1 must be a plain character class such as A-Za-z0-9").arg(name));
        // Missing, unreadable and negative limits all become 0, the value a field starts with.
        style.maxChars = std::max(0, text.Attribute(u"data-maxchars").toInt());
        style.placeholder = text.Attribute(u"data-placeholder");
        // The drawing's own wording is kept only for a field that shows text; an input field has
        // its placeholder instead. Line breaks and indentation from the file collapse to single
        // spaces.
        if (!style.input)
            style.sample = TextOf(text).simplified();
        return style;
    }

    // Looks the attribute's value up exactly as written. An absent attribute is fine and gives the
    // fallback; an unknown value fails the file, and the fallback then only lets the caller
    // finish.
    template <typename T>
    T Choose(const SvgElement& element, QStringView attribute, const std::map<QString, T>& choices, T fallback)
    {
        if (!element.HasAttribute(attribute))
            return fallback;
        const auto found = choices.find(element.Attribute(attribute));
        if (found != choices.end())
            return found->second;
        Fail(QStringLiteral("%1 of %2 is not one of its choices").arg(attribute, NameFor(element)));
        return fallback;
    }

    // Runs after the walk, when each timeline knows its parts. Returns the first error, or an
    // empty text.
    QString FinishTimelines()
    {
        qint64 samples = 0;
        for (auto& timeline : m_timelines)
        {
            int frames = timeline.frames;
            // Without data-frames the longest motion decides: motions of 12 and 30 frames give 30.
            // Parts that only come and go add nothing, so a clip holding just those has one frame
            // unless data-frames gives more.
            if (!frames)
            {
                frames = 1;
                for (const auto& part : timeline.parts)
                    for (const auto& motion : part.motions)
                        frames = std::max(frames, motion.Frames());
            }
            // Still needed although data-frames was checked on reading, since a length taken from
            // the motions was not.
            if (frames > ArtLoader::MAX_FRAMES)
                return QStringLiteral("a timeline is longer than %1 frames").arg(ArtLoader::MAX_FRAMES);
            ArtNode& clip = *timeline.clip;
            // Set before the labels are read, because ReadLabels checks against it.
            clip.frames = frames;
            QString error;
            if (!ReadLabels(timeline.labels, clip, error))
                return error;
            const auto stops = ReadFrameSet(timeline.stops, frames, error);
            if (!stops)
                return QStringLiteral("data-stops: ") + error;
            for (int frame = 1; frame <= frames; ++frame)
                if ((*stops)[static_cast<size_t>(frame - 1)])
                    clip.stops.insert(frame);
            // A clip of several frames starts out playing unless its first frame is a stop.
            clip.plays = frames > 1 && !clip.stops.contains(1);

            for (const auto& part : timeline.parts)
            {
                // Counted over the whole file and before the part's frames are laid out, so that
                // an excessive file is refused before it takes the memory. Ten parts over 200
                // frames count 2000.
                samples += frames;
                if (samples > ArtLoader::MAX_FRAME_SAMPLES)
                    return QStringLiteral("the file moves too many parts over too many frames");
                ArtNode::Track track;
                track.path = part.path;
                if (!part.in.isEmpty())
                {
                    const auto present = ReadFrameSet(part.in, frames, error);
                    if (!present)
                        return QStringLiteral("data-in: ") + error;
                    track.present = *present;
                }
                if (!part.motions.empty())
                    track.motion = Sample(part, frames);
                clip.tracks.push_back(std::move(track));
            }
        }
        return {};
    }

    // Reads a list such as "open:1,close:12". Each item needs exactly one colon, so neither a
    // colon nor a comma can be part of a label.
    static bool ReadLabels(const QString& list, ArtNode& clip, QString& error)
    {
        for (const QString& item : list.split(u',', Qt::SkipEmptyParts))
        {
            const QStringList parts = item.split(u':');
            bool ok = false;
            const int frame = parts.size() == 2 ? parts.back().trimmed().toInt(&ok) : 0;
            const QString label = parts.front().trimmed();
            if (!ok || label.isEmpty() || frame < 1 || frame > clip.frames)
            {
                error = QStringLiteral("data-labels: \"%1\" is not a label and a frame from 1 to %2")
                            .arg(item)
                            .arg(clip.frames);
                return false;
            }
            // A label given twice keeps the later frame, while several labels may share one frame.
            clip.labels[label] = frame;
        }
        return true;
    }

    // The motion on each frame, applied inside the part's placement. Motions that add act on top of the part's
    // own transform, in order; one that does not replaces it.
    static std::vector<QTransform> Sample(const Driven& part, int frames)
    {
        // A transform that flattens the part, such as a scale of 0, has no inverse; the identity
        // then stands in.
        const QTransform undo = part.own.isInvertible() ? part.own.inverted() : QTransform();
        std::vector<QTransform> motion;
        motion.reserve(static_cast<size_t>(frames));
        for (int frame = 1; frame <= frames; ++frame)
        {
            QTransform total = part.own;
            for (const auto& step : part.motions)
                total = step.Adds() ? step.At(frame) * total : step.At(frame);
            // The placement already holds the part's own transform, so it is divided out here.
            // With an own move of 10 and a replacing motion to 30, 20 is stored, and the placement
            // brings it back to 30. For motions that all add, the own transform cancels and only
            // they remain.
            motion.push_back(total * undo);
        }
        return motion;
    }

    PieceBuilder::Definitions m_definitions;
    // One allowance for the whole file, handed to the builder of each clip.
    qint64 m_measureBudget = MEASURE_BUDGET;
    // Only ever grows during the walk, so an index into it stays right where a reference might
    // not.
    std::vector<Timeline> m_timelines;
    QString m_error;
};
} // namespace

ArtLoader::Parsed ArtLoader::Parse(const QByteArray& svg)
{
    auto read = SvgReader::Read(svg);
    if (!read.error.isEmpty())
        return {nullptr, read.error};
    auto root = std::make_unique<ArtNode>();
    // On failure the half-filled tree is dropped here together with its root.
    if (QString error = Converter().Convert(read.root, *root); !error.isEmpty())
        return {nullptr, error};
    return {std::make_shared<const ArtTemplate>(std::move(root)), {}};
}

// Goes through the same reading and limits as the app's own clips, but gives back an instance
// instead of the template, and keeps nothing under a name.
ArtLoader::Loaded ArtLoader::LoadUntrusted(const QByteArray& svg)
{
    const Parsed parsed = Parse(svg);
    if (!parsed.art)
    {
        qCWarning(lcArt) << "refused a downloaded drawing:" << parsed.error;
        return {nullptr, parsed.error};
    }
    return {parsed.art->Instantiate(), {}};
}

} // namespace platform
