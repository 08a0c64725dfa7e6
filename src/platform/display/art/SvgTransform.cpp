/*
 * Turns SVG text into numbers or one QTransform, and converts a QTransform to and from a position,
 * an angle and two scales. ReadTransform takes one step at a time and hands the text in its
 * brackets to ReadNumbers. Compose undoes Decompose except for skew, which is lost.
 */
#include "platform/display/art/SvgTransform.h"

#include <QRegularExpression>
#include <QtMath>

#include <cmath>

namespace platform::svg
{

std::vector<double> ReadNumbers(QStringView text)
{
    // A sign or a second point starts a new number, so "10-5" gives 10 and -5, and "1.5.5" gives
    // 1.5 and 0.5. Anything else between numbers is skipped without an error.
    static const QRegularExpression number(QStringLiteral(R"([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)"));
    std::vector<double> numbers;
    auto it = number.globalMatch(text.toString());
    while (it.hasNext())
        numbers.push_back(it.next().capturedView(0).toDouble());
    return numbers;
}

std::optional<QTransform> ReadTransform(QStringView view)
{
    const QString text = view.toString();
    static const QRegularExpression step(QStringLiteral(R"(\s*,?\s*(matrix|translate|scale|rotate|skewX|skewY)\s*\(([^)]*)\))"));
    QTransform transform;
    qsizetype at = 0;
    while (at < text.size())
    {
        // Anchored, so that stray text between two steps ends the match instead of being passed
        // over.
        const auto match = step.match(text, at, QRegularExpression::NormalMatch,
                                          QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
        {
            // Only blanks may follow the last step; empty text gives the identity.
            if (text.mid(at).trimmed().isEmpty())
                break;
            return std::nullopt;
        }
        at = match.capturedEnd(0);
        const QStringView kind = match.capturedView(1);
        const std::vector<double> n = ReadNumbers(match.capturedView(2));
        const size_t count = n.size();
        // Each step acts inside the ones before it, as in SVG.
        if (kind == u"matrix" && count == 6)
            transform = QTransform(n[0], n[1], n[2], n[3], n[4], n[5]) * transform;
        else if (kind == u"translate" && (count == 1 || count == 2))
            transform.translate(n[0], count == 2 ? n[1] : 0);
        else if (kind == u"scale" && (count == 1 || count == 2))
            transform.scale(n[0], count == 2 ? n[1] : n[0]);
        else if (kind == u"rotate" && count == 1)
            transform.rotate(n[0]);
        else if (kind == u"rotate" && count == 3)
            transform.translate(n[1], n[2]).rotate(n[0]).translate(-n[1], -n[2]);
        else if (kind == u"skewX" && count == 1)
            transform.shear(std::tan(qDegreesToRadians(n[0])), 0);
        else if (kind == u"skewY" && count == 1)
            transform.shear(0, std::tan(qDegreesToRadians(n[0])));
        else
            return std::nullopt;
    }
    return transform;
}

Placement Decompose(const QTransform& t)
{
    Placement p;
    p.x = t.dx();
    p.y = t.dy();
    p.scaleX = std::hypot(t.m11(), t.m12());
    p.rotation = qRadiansToDegrees(std::atan2(t.m12(), t.m11()));
    // The determinant keeps the sign of a mirror, which a length would lose: scale(-1 1) becomes
    // rotation 180, scaleX 1, scaleY -1.
    p.scaleY = p.scaleX == 0 ? std::hypot(t.m21(), t.m22()) : t.determinant() / p.scaleX;
    return p;
}

QTransform Compose(const Placement& p)
{
    // Points are scaled first, then rotated, then moved.
    QTransform t;
    t.translate(p.x, p.y);
    t.rotate(p.rotation);
    t.scale(p.scaleX, p.scaleY);
    return t;
}

} // namespace platform::svg
