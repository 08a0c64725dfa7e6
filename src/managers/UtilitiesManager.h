#pragma once
// The app's one helper object: the proportional layout rule, the platform's name, a text cut, and the conversions
// between the server's date-time texts, the texts the screens show and date values.

#include <QDateTime>
#include <QString>

namespace platform
{
class DisplayObject;
}

class UtilitiesManager
{
public:
    inline static const QString DEVICE_NAME_IOS = QStringLiteral("IOS");
    inline static const QString DEVICE_NAME_ANDROID = QStringLiteral("AND");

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

private:
    static UtilitiesManager* s_instance;
};
