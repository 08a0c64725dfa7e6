#include "managers/UtilitiesManager.h"

#include "platform/device/Application.h"
#include "platform/device/MailComposer.h"
#include "platform/device/SmsComposer.h"
#include "platform/display/DisplayObject.h"
#include "whatsappshareane/WhatsAppShareExtension.h"

#include <QStringList>

#include <array>

UtilitiesManager* UtilitiesManager::s_instance = nullptr;

namespace
{
constexpr int OS_CODE_LENGTH = 3;
constexpr int MONTHS = 12;
const std::array<QString, MONTHS> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const QString SERVER_DATE_FORMAT = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString TwoDigits(int value)
{
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

struct Fields
{
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
};

Fields ReadFields(const QString& text)
{
    Fields f;
    const QStringList halves = text.split(QLatin1Char(' '));
    const QStringList date = halves.value(0).split(QLatin1Char('-'));
    const QStringList time = halves.value(1).split(QLatin1Char(':'));
    f.year = date.value(0).toInt();
    f.month = date.value(1).toInt();
    f.day = date.value(2).toInt();
    f.hours = time.value(0).toInt();
    f.minutes = time.value(1).toInt();
    f.seconds = time.value(2).toInt();
    return f;
}

// A local date value from fields that may lie outside their ranges: minute 90 is the next hour and 30 minutes.
// The time of day is carried into whole days and then set as the clock shows it, not added as seconds elapsed since
// midnight: on a day when the clocks change, those would put every later time an hour off.
QDateTime Normalised(const Fields& f, Qt::TimeSpec zone)
{
    constexpr qint64 SECONDS_PER_MINUTE = 60;
    constexpr qint64 SECONDS_PER_HOUR = 3600;
    constexpr qint64 SECONDS_PER_DAY = 86400;
    const qint64 seconds = f.hours * SECONDS_PER_HOUR + f.minutes * SECONDS_PER_MINUTE + f.seconds;
    // Rounded down, so that a negative time of day falls on the day before.
    const qint64 days =
        seconds >= 0 ? seconds / SECONDS_PER_DAY : -((-seconds + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY);
    const qint64 timeOfDay = seconds - days * SECONDS_PER_DAY;
    const QDate date = QDate(f.year, 1, 1).addMonths(f.month - 1).addDays(f.day - 1 + days);
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(timeOfDay)), zone);
}
} // namespace

UtilitiesManager::UtilitiesManager()
    : m_mailComposer(std::make_unique<platform::MailComposer>()),
      m_smsComposer(std::make_unique<platform::SmsComposer>())
{
    s_instance = this;
}

UtilitiesManager::~UtilitiesManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

UtilitiesManager* UtilitiesManager::GetInstance()
{
    return s_instance;
}

double UtilitiesManager::ScaleMovieClip(platform::DisplayObject& object, double reference, double percent,
                                        bool byWidth) const
{
    const double old = byWidth ? object.Width() : object.Height();
    if (old <= 0)
        return 0; // nothing drawn has no proportions to keep
    if (byWidth)
        object.SetWidth(reference * (percent / 100));
    else
        object.SetHeight(reference * (percent / 100));
    const double now = byWidth ? object.Width() : object.Height();
    const double ratio = now / old * 100;
    if (byWidth)
        object.SetScaleY(object.ScaleY() * ratio / 100);
    else
        object.SetScaleX(object.ScaleX() * ratio / 100);
    return ratio;
}

QString UtilitiesManager::GetOSName() const
{
    const QString code = platform::Application::Instance().PlatformVersion().left(OS_CODE_LENGTH);
    if (code == DEVICE_NAME_IOS)
        return DEVICE_NAME_IOS;
    if (code == DEVICE_NAME_ANDROID)
        return DEVICE_NAME_ANDROID;
    return {};
}

QString UtilitiesManager::getSubString(const QString& start, const QString& end, const QString& text) const
{
    qsizetype from = 0;
    if (!start.isEmpty())
    {
        const qsizetype at = text.indexOf(start);
        if (at < 0)
            return {};
        from = at + start.size();
    }
    const qsizetype to = end.isEmpty() ? text.size() : text.indexOf(end, from);
    return to < 0 ? text.mid(from) : text.mid(from, to - from);
}

QString UtilitiesManager::ConvertDateToString(int day, int month, int year) const
{
    const QString monthText = month >= 0 && month < MONTHS ? TwoDigits(month + 1) : QStringLiteral("00");
    return TwoDigits(day) + "-" + monthText + "-" + QString::number(year);
}

QString UtilitiesManager::ConvertDateToStringWithTime(const QDateTime& date) const
{
    const QDateTime local = date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return QString::number(d.year()) + "-" + TwoDigits(d.month()) + "-" + TwoDigits(d.day()) + " " +
           TwoDigits(t.hour()) + ":" + TwoDigits(t.minute()) + ":" + TwoDigits(t.second());
}

QString UtilitiesManager::ConvertDateIntoReadableFormat(const QString& text) const
{
    const QStringList parts = text.split(QLatin1Char('-'));
    const QString month = parts.value(1);
    QString name;
    bool ok = false;
    const int m = month.toInt(&ok);
    if (ok && month.size() == 2 && m >= 1 && m <= MONTHS)
        name = MONTH_NAMES[static_cast<size_t>(m - 1)];
    return parts.value(2) + " " + name + ", " + parts.value(0);
}

QDateTime UtilitiesManager::ConvertStringToDate(const QString& text) const
{
    return Normalised(ReadFields(text), Qt::LocalTime);
}

QString UtilitiesManager::ConvertStringDateToLocalString(const QString& text) const
{
    // Read as the instant it names in UTC, then shown with the offset that held at that instant, so a date on the
    // other side of a daylight-saving change is not an hour off.
    const QDateTime utc = Normalised(ReadFields(text), Qt::UTC);
    return ConvertDateToStringWithTime(utc.toLocalTime());
}
