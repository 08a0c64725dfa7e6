// Makes the served pictures and sounds of server/content: occasion icons and featured pictures from the drawings
// in server/tools/icons, the menu-share picture, and the background sound loops, synthesised here.
// Run: vemblo-content-tool server/content server/tools/icons
#include "Palette.h"
#include "VoiceCodec.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int ICON_SIZE = 120;
constexpr int LARGE_ICON_SIZE = 240;
constexpr int FEATURED_WIDTH = 640;
constexpr int FEATURED_HEIGHT = 320;
constexpr int SHARE_WIDTH = 600;
constexpr int SHARE_HEIGHT = 315;
constexpr int JPEG_QUALITY = 90;
constexpr int SOUND_RATE = 22050;
using namespace Palette;

// A quality of -1 leaves the choice to the format's default, which the PNG calls rely on. The
// failure is reported here, so callers only have to stop.
bool Save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    if (!image.save(path, format, quality))
    {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage Render(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the drawing is laid on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

QFont Font(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    // Sizes are in pixels rather than points, so the text fits its fixed rectangles whatever the
    // screen's resolution setting.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A banner in the app's look: cream page, a warm rounded band, the occasion's icon and its name.
QImage Featured(QSvgRenderer& icon, const QString& name, const QString& description, const QColor& band)
{
    // The format has no alpha channel, as the picture ends up as a JPEG, which cannot hold one.
    QImage image(FEATURED_WIDTH, FEATURED_HEIGHT, QImage::Format_RGB32);
    image.fill(CREAM);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SUN);
    // The circle spans x 470 to 650 and y -50 to 130, so the top and right edges of the picture
    // cut it. The band is painted afterwards and covers its lower part: painting order is the
    // stacking order here.
    painter.drawEllipse(QPointF(560, 40), 90, 90);
    painter.setBrush(band);
    painter.setPen(QPen(INK, 6));
    painter.drawRoundedRect(QRectF(20, 30, 600, 260), 48, 48);
    painter.setPen(Qt::NoPen);
    // An alpha of 50 out of 255 lets about four fifths of the band's colour show through.
    painter.setBrush(QColor(255, 255, 255, 50));
    painter.drawEllipse(QPointF(120, 250), 70, 30);
    icon.render(&painter, QRectF(44, 60, 200, 200));
    painter.setPen(INK);
    painter.setFont(Font(QStringLiteral("Quicksand"), 48, true));
    // The name is aligned to the bottom of a box ending at y 200 and the description to the top of
    // one starting at 206. The two therefore stay together, and a name that wraps grows upwards.
    // Both boxes end at x 604, inside the band's edge at 620.
    const QRectF title(264, 70, 340, 130);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, name);
    painter.setFont(Font(QStringLiteral("Lato"), 24, false));
    painter.drawText(QRectF(264, 206, 340, 70), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description);
    return image;
}

QImage SharePicture(const QList<QSvgRenderer*>& icons)
{
    QImage image(SHARE_WIDTH, SHARE_HEIGHT, QImage::Format_ARGB32_Premultiplied);
    image.fill(TANGERINE);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(INK, 6));
    painter.setBrush(CREAM);
    painter.drawRoundedRect(QRectF(24, 24, 552, 267), 44, 44);
    // Icons are 108 wide at steps of 126, which leaves gaps of 18. The fourth spans 432 to 540,
    // inside the card's edge at 576; a fifth would run past the picture's width of 600.
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->render(&painter, QRectF(54 + i * 126, 160, 108, 108));
    painter.setPen(INK);
    painter.setFont(Font(QStringLiteral("Quicksand"), 60, true));
    painter.drawText(QRectF(24, 40, 552, 80), Qt::AlignCenter, QStringLiteral("Vemblo Rorir"));
    painter.setFont(Font(QStringLiteral("Lato"), 26, false));
    painter.drawText(QRectF(24, 110, 552, 40), Qt::AlignCenter, QStringLiteral("Animated voice cards for every occasion"));
    return image;
}

// One voice of the loops: a soft tone with a quick attack and a long, bell-like fall.
void AddNote(QVector<float>& out, double start, double length, double frequency, double loudness, double brightness)
{
    constexpr double attack = 0.01;
    const int from = int(start * SOUND_RATE);
    const int count = int(length * SOUND_RATE);
    // A note that outlasts the buffer is cut at its end; its tail does not wrap round to the
    // start.
    for (int i = 0; i < count && from + i < out.size(); ++i)
    {
        const double t = double(i) / SOUND_RATE;
        // Three factors shape the note: a rise over the first 10 ms, an exponential fall to about
        // 0.05, and a straight line that brings the end to zero so that it does not click. Halfway
        // through a long note the result is about 0.22 * 0.5 = 0.11.
        const double envelope = std::min(1.0, t / attack) * std::exp(-3.0 * t / length) * (1.0 - double(i) / count);
        const double phase = 2 * M_PI * frequency * t;
        // Brightness is the weight of the second harmonic, and the third gets 0.3 of it; at 0 the
        // tone would be a pure sine.
        const double tone = std::sin(phase) + brightness * std::sin(2 * phase) + brightness * 0.3 * std::sin(3 * phase);
        // Notes are added to what is there, so overlapping ones mix. The sum may pass 1.0 until
        // Synthesise scales it.
        out[from + i] += float(loudness * envelope * tone);
    }
}

double Midi(int note)
{
    constexpr int a4 = 69;
    constexpr double a4Hz = 440.0;
    // Twelve semitones double the frequency: note 81 gives 880 Hz, and note 60 gives 440 *
    // 2^(-9/12), about 261.6 Hz.
    return a4Hz * std::pow(2.0, (note - a4) / 12.0);
}

// The chords set the number of bars and so the length of the sound. The first note of each chord
// serves as the bass, the others as the accompaniment.
struct Loop
{
    const char* m_name;
    double m_beat;               // seconds
    int m_beatsPerBar;
    QList<QList<int>> m_chords;  // one a bar, as MIDI notes
    QList<int> m_melody;         // one note a beat, 0 rests
    double m_brightness;
};

QVector<float> Synthesise(const Loop& loop)
{
    const int bars = int(loop.m_chords.size());
    // For 201_Sound this is 4 bars * 4 beats * 0.5 s = 8 s, or 176,400 samples.
    const double length = bars * loop.m_beatsPerBar * loop.m_beat;
    QVector<float> out(int(length * SOUND_RATE), 0.0f);
    for (int bar = 0; bar < bars; ++bar)
    {
        // The bass sounds an octave below its written note, so 48 is played as 36. Taking the
        // chord from its second note on keeps the bass out of the other beats.
        const QList<int>& chord = loop.m_chords[bar];
        for (int beat = 0; beat < loop.m_beatsPerBar; ++beat)
        {
            // Beats are counted through the whole loop: bar 2, beat 3 of 201_Sound starts at (2 *
            // 4 + 3) * 0.5 = 5.5 s.
            const double at = (bar * loop.m_beatsPerBar + beat) * loop.m_beat;
            // Bass on the first beat, the chord on the others, as a gentle accompaniment.
            if (beat == 0)
                AddNote(out, at, loop.m_beat * 1.8, Midi(chord[0] - 12), 0.22, 0.2);
            else
                for (int note : chord.mid(1))
                    AddNote(out, at, loop.m_beat * 0.9, Midi(note), 0.07, loop.m_brightness);
            // A position past the end of the list reads as 0, so a melody shorter than its bars
            // ends in rests.
            const int melody = loop.m_melody.value(bar * loop.m_beatsPerBar + beat);
            if (melody > 0)
                AddNote(out, at, loop.m_beat * 1.4, Midi(melody), 0.16, loop.m_brightness * 0.5);
        }
    }
    // The peak can be known only once every note is mixed, hence a second pass. It puts the
    // loudest sample at 0.7 of full scale, so all loops peak alike and keep some headroom for the
    // encoder.
    float peak = 0;
    for (float sample : out)
        peak = std::max(peak, std::abs(sample));
    for (float& sample : out)
        sample = sample / peak * 0.7f;
    return out;
}

// A melody needs bars * beats entries to stay in line with its chords: 16 for 201_Sound, 8 * 3 =
// 24 for 202_Sound. A beat without a tune note is written as 0, so that later notes keep their
// places.
const Loop LOOPS[] = {
    {"201_Sound", 0.5, 4, {{48, 64, 67, 72}, {45, 64, 69, 72}, {41, 65, 69, 72}, {43, 62, 67, 71}},
     {72, 0, 76, 74, 72, 0, 69, 0, 69, 72, 77, 76, 74, 0, 71, 0}, 0.35},
    {"202_Sound", 0.4, 3, {{43, 67, 71, 74}, {40, 67, 71, 76}, {36, 64, 67, 72}, {38, 66, 69, 74},
                           {43, 67, 71, 74}, {47, 66, 71, 74}, {36, 64, 67, 76}, {38, 66, 69, 74}},
     {74, 0, 71, 76, 0, 74, 72, 0, 76, 74, 72, 69, 71, 0, 74, 78, 0, 74, 76, 72, 0, 74, 0, 0}, 0.25},
    {"203_Sound", 0.6, 4, {{41, 65, 69, 72}, {46, 65, 70, 74}, {36, 64, 67, 70}, {41, 65, 69, 72}},
     {77, 0, 0, 76, 74, 0, 72, 0, 70, 0, 72, 74, 72, 0, 0, 0}, 0.15},
    {"204_Sound", 0.375, 4, {{38, 66, 69, 74}, {43, 67, 71, 74}, {45, 64, 69, 73}, {38, 66, 69, 74},
                             {35, 66, 71, 74}, {43, 67, 71, 74}, {45, 64, 67, 73}, {38, 66, 69, 74}},
     {74, 76, 78, 0, 79, 78, 76, 0, 76, 78, 81, 0, 78, 0, 74, 0, 71, 74, 78, 0, 79, 0, 76, 0, 73, 76, 79, 76, 74, 0,
      0, 0},
     0.45},
};
} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform when the application object is made, so this must come before it. A
    // platform already named in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Checked after Qt has started because QGuiApplication removes the options it knows from argc
    // and argv, leaving the two folders.
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: vemblo-content-tool CONTENT_DIR ICONS_DIR\n");
        return 2;
    }
    const QDir content(QString::fromLocal8Bit(argv[1]));
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    for (const char* folder : {"icons", "featured", "sounds", "images"})
        content.mkpath(QString::fromLatin1(folder));

    QFile file(content.filePath(QStringLiteral("occasions.json")));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // Occasions take the colours in turn: the sixth, with index 5, gets the first colour again.
    const QColor bands[] = {TANGERINE, CORAL, SKY, GREEN, SUN};
    QList<QSvgRenderer*> shareIcons;
    int index = 0;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("occasions")).toArray())
    {
        const QJsonObject occasion = value.toObject();
        const QString slug = occasion.value(QStringLiteral("slug")).toString();
        // The application owns the renderer, so the pointers kept in shareIcons are still good
        // after the loop, when the share picture is drawn.
        auto* renderer = new QSvgRenderer(icons.filePath(slug + QStringLiteral(".svg")), &application);
        if (!renderer->isValid())
        {
            std::fprintf(stderr, "no drawing for %s\n", qPrintable(slug));
            return 1;
        }
        // The chain stops at the first picture that cannot be written. Pictures made before that
        // stay on disk.
        if (!Save(Render(*renderer, ICON_SIZE), content.filePath(QStringLiteral("icons/%1.png").arg(slug)), "PNG") ||
            !Save(Render(*renderer, LARGE_ICON_SIZE), content.filePath(QStringLiteral("icons/%1_l.png").arg(slug)), "PNG") ||
            !Save(Featured(*renderer, occasion.value(QStringLiteral("name")).toString(),
                           occasion.value(QStringLiteral("description")).toString(), bands[index % 5]),
                  content.filePath(QStringLiteral("featured/%1.jpg").arg(slug)), "JPEG", JPEG_QUALITY))
            return 1;
        // The first four occasions in the file supply the share picture's icons, as many as its
        // row has room for.
        constexpr int shareIconCount = 4;
        if (shareIcons.size() < shareIconCount)
            shareIcons.append(renderer);
        ++index;
    }
    if (!Save(SharePicture(shareIcons), content.filePath(QStringLiteral("images/qv-fb-share.png")), "PNG"))
        return 1;
    for (const Loop& loop : LOOPS)
    {
        const auto mp3 = VoiceCodec::EncodeMp3(Synthesise(loop), SOUND_RATE, 1);
        // QSaveFile replaces the target only on commit, so a failed encoding or a short write
        // leaves an earlier sound file as it was.
        QSaveFile out(content.filePath(QStringLiteral("sounds/%1.mp3").arg(QLatin1String(loop.m_name))));
        if (!mp3 || !out.open(QIODevice::WriteOnly) || out.write(*mp3) != mp3->size() || !out.commit())
        {
            std::fprintf(stderr, "cannot make %s\n", loop.m_name);
            return 1;
        }
    }
    return 0;
}
