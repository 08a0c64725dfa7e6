#include "ContentCoding.h"

#include <QList>
#include <optional>
#include <zlib.h>

namespace
{
// zlib writes a gzip header and trailer around the deflate stream when its window bits are raised by this.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;
// "x-gzip" is the old name of gzip, which clients may still send.
const QByteArray OLD_GZIP = QByteArrayLiteral("x-gzip");
const QByteArray ANY = QByteArrayLiteral("*");

// The weight of one element of the list ("gzip;q=0.5"): 1 without a weight, 0 for one that does not read.
double Weight(const QList<QByteArray>& parameters)
{
    for (qsizetype i = 1; i < parameters.size(); ++i)
    {
        const QByteArray parameter = parameters[i].trimmed().toLower();
        if (!parameter.startsWith("q="))
            continue;
        bool ok = false;
        const double weight = parameter.mid(2).toDouble(&ok);
        return ok ? weight : 0;
    }
    return 1;
}
} // namespace

bool ContentCoding::Accepts(const QByteArray& acceptEncoding, const QByteArray& coding)
{
    std::optional<bool> named;
    std::optional<bool> any;
    for (const QByteArray& element : acceptEncoding.split(','))
    {
        const QList<QByteArray> parameters = element.split(';');
        QByteArray name = parameters.first().trimmed().toLower();
        if (name == OLD_GZIP)
            name = GZIP;
        if (name == coding)
            named = Weight(parameters) > 0;
        else if (name == ANY)
            any = Weight(parameters) > 0;
    }
    return named.value_or(any.value_or(false));
}

QByteArray ContentCoding::Gzip(const QByteArray& body)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(body.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const qsizetype written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    out.resize(written);
    // The room asked for is about the size of the plain body; a kept answer keeps only what it needs.
    out.squeeze();
    return out;
}
