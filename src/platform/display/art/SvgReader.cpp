#include "platform/display/art/SvgReader.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace platform
{

namespace
{
const QString SVG_NS = QStringLiteral("http://www.w3.org/2000/svg");
const QString XLINK_NS = QStringLiteral("http://www.w3.org/1999/xlink");
const QString XML_NS = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Elements that run code, pull in styles, or draw or embed something from outside the file.
bool IsRefusedElement(const QString& tag)
{
    static const QSet<QString> refused = {
        QStringLiteral("script"),     QStringLiteral("handler"),      QStringLiteral("listener"),
        QStringLiteral("style"),      QStringLiteral("image"),        QStringLiteral("feimage"),
        QStringLiteral("use"),        QStringLiteral("foreignobject"), QStringLiteral("animation"),
        QStringLiteral("video"),      QStringLiteral("audio"),        QStringLiteral("iframe"),
        QStringLiteral("prefetch"),   QStringLiteral("font-face-uri"), QStringLiteral("tref"),
    };
    return refused.contains(tag.toLower());
}

// A reference inside the file: "#" and a name.
bool IsLocalReference(QStringView value)
{
    static const QRegularExpression local(QStringLiteral(R"(^#[A-Za-z_][A-Za-z0-9_.:-]*$)"));
    return local.match(value).hasMatch();
}

// Every url(...) in a value must name something inside the file.
bool HasOutsideUrl(const QString& value)
{
    static const QRegularExpression url(QStringLiteral(R"(url\s*\(([^)]*)\)?)"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (!value.contains(QStringLiteral("url"), Qt::CaseInsensitive))
        return false;
    auto it = url.globalMatch(value);
    while (it.hasNext())
    {
        const auto match = it.next();
        if (!match.captured(0).endsWith(u')'))
            return true;
        QString inside = match.captured(1).trimmed();
        if (inside.size() >= 2 && (inside.front() == u'"' || inside.front() == u'\'') && inside.back() == inside.front())
            inside = inside.mid(1, inside.size() - 2).trimmed();
        if (!IsLocalReference(inside))
            return true;
    }
    return false;
}

QString Where(const QXmlStreamReader& xml)
{
    return QStringLiteral(" (line %1)").arg(xml.lineNumber());
}

class Reader
{
public:
    explicit Reader(const QByteArray& svg) : m_xml(svg) {}

    QString Read(SvgElement& root)
    {
        std::vector<SvgElement*> open;
        int elements = 0;
        while (!m_xml.atEnd())
        {
            switch (m_xml.readNext())
            {
            case QXmlStreamReader::DTD:
                return QStringLiteral("a DOCTYPE or entity is not allowed") + Where(m_xml);
            case QXmlStreamReader::EntityReference:
                return QStringLiteral("an entity is not allowed") + Where(m_xml);
            case QXmlStreamReader::ProcessingInstruction:
                return QStringLiteral("a processing instruction is not allowed") + Where(m_xml);
            case QXmlStreamReader::StartElement:
            {
                if (++elements > SvgReader::MAX_ELEMENTS)
                    return QStringLiteral("more than %1 elements").arg(SvgReader::MAX_ELEMENTS);
                if (static_cast<int>(open.size()) >= SvgReader::MAX_DEPTH)
                    return QStringLiteral("nested more than %1 levels deep").arg(SvgReader::MAX_DEPTH) + Where(m_xml);
                const QString tag = m_xml.name().toString();
                if (IsRefusedElement(tag))
                    return QStringLiteral("<%1> is not allowed").arg(tag) + Where(m_xml);
                if (const QString error = ScreenAttributes(); !error.isEmpty())
                    return error + Where(m_xml);
                const QStringView ns = m_xml.namespaceUri();
                if (!ns.isEmpty() && ns != SVG_NS)
                {
                    // An editor's own element: dropped, with all that is inside it.
                    if (const QString error = SkipForeign(static_cast<int>(open.size()) + 1, elements);
                        !error.isEmpty())
                        return error;
                    break;
                }
                SvgElement* element = nullptr;
                if (open.empty())
                {
                    if (tag != QStringLiteral("svg"))
                        return QStringLiteral("the file is not an SVG drawing");
                    element = &root;
                }
                else
                    element = &open.back()->children.emplace_back();
                element->tag = tag;
                KeepAttributes(*element);
                open.push_back(element);
                break;
            }
            case QXmlStreamReader::EndElement:
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                // Only the words of a text element are drawn; text anywhere else is layout.
                if (!open.empty() && IsInText(*open.back()))
                    open.back()->children.emplace_back().text = m_xml.text().toString();
                break;
            default:
                break;
            }
        }
        if (m_xml.hasError())
            return QStringLiteral("not well-formed XML: %1").arg(m_xml.errorString()) + Where(m_xml);
        if (root.tag.isEmpty())
            return QStringLiteral("the file is empty");
        return {};
    }

private:
    static bool IsInText(const SvgElement& element)
    {
        return element.tag == QStringLiteral("text") || element.tag == QStringLiteral("tspan");
    }

    QString ScreenAttributes() const
    {
        for (const auto& attribute : m_xml.attributes())
        {
            const QStringView name = attribute.name();
            const QString value = attribute.value().toString();
            if (name.startsWith(QStringLiteral("on"), Qt::CaseInsensitive))
                return QStringLiteral("event attribute %1 is not allowed").arg(name);
            if (name.compare(QStringLiteral("href"), Qt::CaseInsensitive) == 0 && !IsLocalReference(value.trimmed()))
                return QStringLiteral("a link to outside the file is not allowed");
            if (HasOutsideUrl(value))
                return QStringLiteral("url() to outside the file is not allowed");
        }
        return {};
    }

    void KeepAttributes(SvgElement& element) const
    {
        for (const auto& attribute : m_xml.attributes())
        {
            const QStringView ns = attribute.namespaceUri();
            QString name;
            if (ns.isEmpty())
                name = attribute.name().toString();
            else if (ns == XLINK_NS)
                name = QStringLiteral("xlink:") + attribute.name().toString();
            else if (ns == XML_NS && attribute.name() == QStringLiteral("space"))
                name = QStringLiteral("xml:space");
            else
                continue;
            element.attributes.emplace_back(name, attribute.value().toString());
        }
    }

    // Reads past a foreign element, still counting and screening what is inside it.
    QString SkipForeign(int depth, int& elements)
    {
        int level = 1;
        while (level > 0 && !m_xml.atEnd())
        {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement)
            {
                ++level;
                if (++elements > SvgReader::MAX_ELEMENTS)
                    return QStringLiteral("more than %1 elements").arg(SvgReader::MAX_ELEMENTS);
                if (depth + level - 1 > SvgReader::MAX_DEPTH)
                    return QStringLiteral("nested more than %1 levels deep").arg(SvgReader::MAX_DEPTH) + Where(m_xml);
            }
            else if (token == QXmlStreamReader::EndElement)
                --level;
            else if (token == QXmlStreamReader::EntityReference || token == QXmlStreamReader::DTD)
                return QStringLiteral("an entity is not allowed") + Where(m_xml);
        }
        return {};
    }

    QXmlStreamReader m_xml;
};
} // namespace

SvgReader::Result SvgReader::Read(const QByteArray& svg)
{
    Result result;
    if (svg.size() > MAX_BYTES)
    {
        result.error = QStringLiteral("the file is larger than %1 bytes").arg(MAX_BYTES);
        return result;
    }
    result.error = Reader(svg).Read(result.root);
    return result;
}

} // namespace platform
