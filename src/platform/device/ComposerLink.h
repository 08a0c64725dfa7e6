#pragma once
// What the e-mail and SMS composers share on the desktop: whether a handler of their link scheme is registered (asked
// of the desktop once a run, without holding up the screen), handing it a link whose every field is percent-encoded (no
// shell is involved), and then asking on a sheet whether the message was sent, since the desktop cannot tell.

#include "platform/device/Sheet.h"
#include "platform/display/Stage.h"
#include "platform/motion/Owner.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace platform
{

class ComposerLink : public Owner
{
public:
    // How long the handler query may take before the composer counts as not there.
    static constexpr int HANDLER_QUERY_LIMIT_MS = 3000;

    explicit ComposerLink(QString scheme);
    ~ComposerLink() override;
    ComposerLink(const ComposerLink&) = delete;
    ComposerLink& operator=(const ComposerLink&) = delete;

    // Whether a program takes links of the scheme. `answered` runs at once when that is known; the first time in a
    // run, once the desktop has said, while the screen goes on. A "no" is asked again behind it, so that a program
    // installed meanwhile is there on a later tap.
    void CheckAvailable(std::function<void(bool available)> answered);
    // The same for any owner and scheme: `answered` runs once the desktop's answer is known, at once if it is, and
    // never once `owner` has gone.
    static void CheckScheme(const QString& scheme, const Owner& owner, std::function<void(bool available)> answered);
    // What the desktop said of the scheme this run, if it has.
    static std::optional<bool> KnownAnswer(const QString& scheme);
    // Asks the desktop which program handles links of the scheme and waits for the answer; true when one is named.
    static bool HandlerRegistered(const QString& scheme);

    // Hands the link over and asks on the stage whether it was sent; `answered` hears Yes (true) or No (false).
    // When nothing takes the link there is no sheet, and `notOpened` runs on the next turn of the event loop.
    void OpenAndAsk(const QUrl& link, Stage& stage, const QString& explanation, std::function<void(bool)> answered,
                    std::function<void()> notOpened);
    bool IsAsking() const { return m_sheet != nullptr; }

    // Every byte but the unreserved characters is percent-encoded, so no field can add another or end the link.
    static QByteArray Encode(const QString& text, const QByteArray& alsoKept = {});

    // Tests replace the desktop's answer and the desktop itself.
    std::function<bool()> m_availability;
    std::function<bool(const QUrl&)> m_opener;

private:
    void Answer(bool sent);

    QString m_scheme;
    Sheet::Ptr m_sheet;
    std::function<void(bool)> m_answered;
};

} // namespace platform
