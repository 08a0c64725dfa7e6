#pragma once
// Gathers a run of plain artwork and turns it into a still piece: a standalone SVG document holding that artwork
// and the gradients it uses, framed by a view box of exactly what it covers, strokes and corners included. Only
// elements that draw shapes and text get in, so nothing handed to the SVG renderer can open a file.

#include "platform/display/SvgPiece.h"
#include "platform/display/art/SvgElement.h"

#include <QTransform>

#include <map>
#include <memory>

namespace platform
{

class PieceBuilder
{
public:
    // Gradients and what else artwork may name, by id, each already written out.
    using Definitions = std::map<QString, QByteArray>;

    // Pieces are framed by looking at their pixels while the shared budget of pixels lasts, so that a file of
    // many huge pieces costs no more than a few; after that they are framed by their shapes and a margin.
    PieceBuilder(const Definitions& definitions, qint64& measureBudget)
        : m_definitions(definitions), m_measureBudget(measureBudget)
    {
    }

    // Adds an element of artwork, drawn under the given transform and inside groups with these attributes (the
    // outermost first), as it was in its file.
    void Add(const SvgElement& element, const QTransform& around, const std::vector<SvgAttributes>& groups);
    bool IsEmpty() const { return m_content.isEmpty(); }
    // The artwork gathered so far as one piece, or none when it shows nothing; the builder starts over empty.
    std::shared_ptr<const PieceData> Take();

    // Writes out an element that the renderer may see, with what is inside it; anything else is left out.
    static QByteArray Write(const SvgElement& element);

private:
    QByteArray DefinitionsFor(const QByteArray& content) const;
    QRectF Measure(const QByteArray& definitions, const QByteArray& content);

    const Definitions& m_definitions;
    qint64& m_measureBudget;
    QByteArray m_content;
};

} // namespace platform
