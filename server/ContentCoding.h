// Content codings of answers: which ones a client takes, and the gzip form of a body, made once for an answer that
// is sent many times.
#pragma once

#include <QByteArray>

class ContentCoding
{
public:
    static inline const QByteArray GZIP = QByteArrayLiteral("gzip");

    // Whether a client that sent this Accept-Encoding value takes the coding: named, or matched by "*", with a
    // weight above zero.
    static bool Accepts(const QByteArray& acceptEncoding, const QByteArray& coding);
    // The body as a gzip member; empty when zlib fails.
    static QByteArray Gzip(const QByteArray& body);
};
