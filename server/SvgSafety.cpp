/*
 * Scans an SVG's whole text for one forbidden pattern, ignoring case, so a match inside an XML
 * comment also counts.
 */
#include "SvgSafety.h"

#include <QRegularExpression>

bool SvgSafety::IsSelfContained(const QByteArray& svg)
{
    static const QRegularExpression forbidden(
        QStringLiteral("<\\s*(image|use|script|foreignObject|!DOCTYPE|!ENTITY)\\b|\\bon[a-z]+\\s*=|"
                       "href\\s*=\\s*[\"'](?!#)|url\\(\\s*[\"']?(?!#)"),
        QRegularExpression::CaseInsensitiveOption);
    return !forbidden.match(QString::fromUtf8(svg)).hasMatch();
}
