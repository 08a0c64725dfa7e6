#pragma once
// The app's one helper object: the proportional layout rule, the platform's name, a text cut, the conversions
// between the server's date-time texts, the texts the screens show and date values, and the device's share actions
// (e-mail, SMS, WhatsApp), whose outcomes it logs and which unlock the invite step for the invite kinds.

#include "platform/motion/Owner.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace platform
{
class DisplayObject;
class MailComposer;
class SmsComposer;
} // namespace platform

namespace whatsappshareane
{
class WhatsAppShareExtension;
}

class AnalyticsManager;

class UtilitiesManager
{
public:
    inline static const QString DEVICE_NAME_IOS = QStringLiteral("IOS");
    inline static const QString DEVICE_NAME_ANDROID = QStringLiteral("AND");

    // Share kinds: why a share was made, which decides what its outcome logs and whether it unlocks the invite step.
    inline static const QString EMAIL_FOR_INVITE = QStringLiteral("invite");
    inline static const QString SMS_FOR_INVITE = QStringLiteral("smsForInvite");
    inline static const QString WHATSAPP_FOR_INVITE = QStringLiteral("invite");
    inline static const QString EMAIL_FOR_REVIEW = QStringLiteral("emailForReview");
    inline static const QString NO_SMS = QStringLiteral("Sorry. Your device is not configured to send messages.");

    UtilitiesManager();
    ~UtilitiesManager();
    static UtilitiesManager* GetInstance();

    // Sets one axis of the object to reference x percent / 100 and scales the other by the same ratio.
    double ScaleMovieClip(platform::DisplayObject& object, double reference, double percent, bool byWidth) const;
    QString GetOSName() const;
    QString getSubString(const QString& start, const QString& end, const QString& text) const;

    // Day, month counted from 0, year: "DD-MM-YYYY".
    QString ConvertDateToString(int day, int month, int year) const;
    // A date value's local fields as "YYYY-MM-DD HH:MM:SS".
    QString ConvertDateToStringWithTime(const QDateTime& date) const;
    // "YYYY-MM-DD" to "DD Mon, YYYY".
    QString ConvertDateIntoReadableFormat(const QString& text) const;
    // "YYYY-MM-DD HH:MM:SS" to a local date value; out-of-range fields carry over.
    QDateTime ConvertStringToDate(const QString& text) const;
    // A server date-time in UTC to the device's local time, as "YYYY-MM-DD HH:MM:SS".
    QString ConvertStringDateToLocalString(const QString& text) const;

    // Share actions. Each channel judges its outcome by the kind of its latest request.
    void OpenEmailClient(const QString& subject, const QString& body, const QString& recipients, const QString& kind,
                         bool isHtml = false);
    void OpenSMSClient(const QString& text, const QString& kind);
    void OnWhatsAppClicked(const QString& kind, const QString& text);
    platform::MailComposer& Mail() { return *m_mailComposer; }
    platform::SmsComposer& Sms() { return *m_smsComposer; }
    bool HasWhatsAppShare() const { return m_whatsAppShare != nullptr; }

private:
    // What a channel logs for a share made for each kind; only its own invite kind unlocks the invite step.
    struct ShareEvents
    {
        QString inviteKind;
        void (AnalyticsManager::*invite)();
        void (AnalyticsManager::*playback)(int moodID);
        void (AnalyticsManager::*menu)();
    };
    void OnShareMade(const QString& kind, const ShareEvents& events);
    void OnEmailSuccessfull();
    void OnSMSFinished();
    void ShareOnWhatsApp(const QString& text);
    // Sets the invite step's flag and turns its Skip into Continue.
    static void UnlockInviteStep();
    static int SelectedMoodID();

    static UtilitiesManager* s_instance;

    QString m_strEmailFor;
    QString m_strSMSFor;
    QString m_strWhatsAppFor;
    std::unique_ptr<platform::MailComposer> m_mailComposer;
    std::unique_ptr<platform::SmsComposer> m_smsComposer;
    // The e-mail outcome listeners, from a request to the first outcome; none between.
    std::unique_ptr<platform::Owner> m_emailListeners;
    // The SMS outcome listeners, once attached, stay for the app's life.
    platform::Owner m_smsListeners;
    bool m_bSMSListening = false;
    std::unique_ptr<whatsappshareane::WhatsAppShareExtension> m_whatsAppShare;
    // Shares that wait for the desktop to say whether anything opens web links; they fall silent with this object.
    platform::Owner m_whatsAppWaits;
};
