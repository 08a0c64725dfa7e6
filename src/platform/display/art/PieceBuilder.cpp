#include "platform/display/art/PieceBuilder.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamWriter>

namespace platform
{

namespace
{
// Room around the renderer's own bounds in which a mitred corner or a wide stroke may still draw.
constexpr int MEASURE_MARGIN = 16;
// Above this size a piece is framed by its shapes and the margin rather than by looking at its pixels.
constexpr qint64 MAX_MEASURED_PIXELS = 2048LL * 2048LL;
constexpr int NUMBER_DIGITS = 10;
const QString MEASURE_ID = QStringLiteral("vr-piece-measure");

bool IsDrawable(const QString& tag)
{
    static const QSet<QString> drawable = {
        QStringLiteral("g"),        QStringLiteral("path"),           QStringLiteral("rect"),
        QStringLiteral("circle"),   QStringLiteral("ellipse"),        QStringLiteral("line"),
        QStringLiteral("polyline"), QStringLiteral("polygon"),        QStringLiteral("text"),
        QStringLiteral("tspan"),    QStringLiteral("linearGradient"), QStringLiteral("radialGradient"),
        QStringLiteral("stop"),
    };
    return drawable.contains(tag);
}

QString Number(double value)
{
    return QString::number(value, 'g', NUMBER_DIGITS);
}

void WriteElement(QXmlStreamWriter& writer, const SvgElement& element)
{
    if (element.IsText())
    {
        writer.writeCharacters(element.text);
        return;
    }
    if (!IsDrawable(element.tag))
        return;
    writer.writeStartElement(element.tag);
    for (const auto& [name, value] : element.attributes)
        if (!name.startsWith(QStringLiteral("data-")))
            writer.writeAttribute(name, value);
    // The renderer drops a radial gradient without a radius instead of taking SVG's default of half the box.
    if (element.tag == QStringLiteral("radialGradient") && !element.HasAttribute(u"r") &&
        element.Attribute(u"gradientUnits") != QStringLiteral("userSpaceOnUse"))
        writer.writeAttribute(QStringLiteral("r"), QStringLiteral("0.5"));
    for (const auto& child : element.children)
        WriteElement(writer, child);
    writer.writeEndElement();
}

QByteArray Document(const QByteArray& definitions, const QByteArray& content, const QRect* frame)
{
    QByteArray doc = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    if (frame)
        doc += QStringLiteral(" width=\"%1\" height=\"%2\" viewBox=\"%3 %4 %1 %2\"")
                   .arg(frame->width())
                   .arg(frame->height())
                   .arg(frame->x())
                   .arg(frame->y())
                   .toUtf8();
    else
        // Any box: the measuring asks for the shapes' own bounds and sets its view itself, and without a box the
        // renderer works the bounds out once more at load.
        doc += " width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"";
    doc += "><defs>" + definitions + "</defs>";
    if (frame)
        doc += content;
    else
        doc += "<g id=\"" + MEASURE_ID.toUtf8() + "\">" + content + "</g>";
    return doc + "</svg>";
}

// The smallest rectangle of the picture's pixels that are not fully transparent.
QRect Covered(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

QByteArray PieceBuilder::Write(const SvgElement& element)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    WriteElement(writer, element);
    return out;
}

void PieceBuilder::Add(const SvgElement& element, const QTransform& around, const std::vector<SvgAttributes>& groups)
{
    if (!IsDrawable(element.tag))
        return;
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int open = 0;
    if (!around.isIdentity())
    {
        writer.writeStartElement(QStringLiteral("g"));
        writer.writeAttribute(QStringLiteral("transform"),
                              QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
                                  .arg(Number(around.m11()), Number(around.m12()), Number(around.m21()),
                                       Number(around.m22()), Number(around.dx()), Number(around.dy())));
        ++open;
    }
    for (const auto& attributes : groups)
    {
        if (attributes.empty())
            continue;
        writer.writeStartElement(QStringLiteral("g"));
        for (const auto& [name, value] : attributes)
            writer.writeAttribute(name, value);
        ++open;
    }
    WriteElement(writer, element);
    for (; open > 0; --open)
        writer.writeEndElement();
    m_content += out;
}

QByteArray PieceBuilder::DefinitionsFor(const QByteArray& content) const
{
    static const QRegularExpression reference(QStringLiteral(R"((?:url\(\s*['"]?#|href="#)([^)'"\s]+))"));
    QSet<QString> included;
    QByteArray out;
    std::vector<QString> pending;
    const auto collect = [&](const QByteArray& text)
    {
        auto it = reference.globalMatch(QString::fromUtf8(text));
        while (it.hasNext())
            pending.push_back(it.next().captured(1));
    };
    collect(content);
    while (!pending.empty())
    {
        const QString id = pending.back();
        pending.pop_back();
        const auto found = m_definitions.find(id);
        if (found == m_definitions.end() || included.contains(id))
            continue;
        included.insert(id);
        out += found->second;
        // A gradient may take its stops from another one.
        collect(found->second);
    }
    return out;
}

QRectF PieceBuilder::Measure(const QByteArray& definitions, const QByteArray& content)
{
    QSvgRenderer renderer(Document(definitions, content, nullptr));
    if (!renderer.isValid())
        return {};
    const QRectF geometric = renderer.boundsOnElement(MEASURE_ID);
    const QRect shapes = geometric.toAlignedRect();
    const QRect frame = shapes.adjusted(-MEASURE_MARGIN, -MEASURE_MARGIN, MEASURE_MARGIN, MEASURE_MARGIN);
    const qint64 pixels = static_cast<qint64>(frame.width()) * frame.height();
    if (pixels > MAX_MEASURED_PIXELS || pixels > m_measureBudget)
        return geometric.isEmpty() ? QRectF() : QRectF(frame);
    m_measureBudget -= pixels;

    // What the renderer counts as the shapes' extent, and what they really paint: a mitred corner can reach past
    // the first, and a shape without paint (a hit area) has only the first. The piece's bounds are whole pixels
    // that hold the shapes' extent, so only paint outside those pixels can widen them: the ring around them is
    // drawn band by band, each band a picture of its own through the same reading of the artwork, so that the
    // inside of a large piece is never filled, only the thin bands around it.
    QRect painted;
    for (const QRect& band : QRegion(frame) - shapes)
    {
        QImage image(band.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.setViewBox(QRectF(band));
        renderer.render(&painter, QRectF(image.rect()));
        painter.end();
        painted |= Covered(image).translated(band.topLeft());
    }
    return painted.isEmpty() ? geometric : geometric.united(QRectF(painted));
}

std::shared_ptr<const PieceData> PieceBuilder::Take()
{
    const QByteArray content = std::exchange(m_content, {});
    if (content.isEmpty())
        return nullptr;
    const QByteArray definitions = DefinitionsFor(content);
    const QRect bounds = Measure(definitions, content).toAlignedRect();
    if (bounds.isEmpty())
        return nullptr;
    auto piece = std::make_shared<PieceData>();
    piece->svg = Document(definitions, content, &bounds);
    piece->bounds = QRectF(bounds);
    return piece;
}

} // namespace platform
