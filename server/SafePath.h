// Turns the rest of a request path into a file inside one folder, or nothing: no "..", no hidden names, no link out.
#pragma once

#include <QString>
#include <optional>

class SafePath
{
public:
    // `encodedRest` is the path after the route's prefix, still percent-encoded as it came.
    static std::optional<QString> Resolve(const QString& rootDir, const QString& encodedRest);
    static QByteArray ContentType(const QString& filePath);
};
