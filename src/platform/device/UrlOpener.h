#pragma once
// Hands a web or store link to the system, which shows it in the browser or the store. Only web addresses go out:
// a link from a setting or an answer must not open a local file or run a program.

#include <QUrl>

#include <functional>

namespace platform
{

class UrlOpener
{
public:
    static UrlOpener& Instance();
    // True when the link was handed over.
    bool OpenWebLink(const QUrl& url);
    // Tests see the links instead of the desktop.
    std::function<bool(const QUrl&)> m_handler;

private:
    UrlOpener() = default;
};

} // namespace platform
