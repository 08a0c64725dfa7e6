#pragma once
// Where the app's analytics go: a line of JSON for each call, appended at once to analytics.jsonl in the storage
// folder, which is kept to a bounded size. Nothing leaves the machine.

#include <QJsonObject>
#include <QString>

namespace platform
{

class AnalyticsService
{
public:
    static constexpr qint64 MAX_BYTES = 1024 * 1024;
    inline static const QString FILE_NAME = QStringLiteral("analytics.jsonl");
    inline static const QString OLD_FILE_NAME = QStringLiteral("analytics.1.jsonl");

    static AnalyticsService& Instance();

    enum class Gender
    {
        Male,
        Female
    };

    void StartSession(const QString& applicationKey);
    void EndSession();
    void SetUserId(const QString& userId);
    void SetGender(Gender gender);
    void LogEvent(const QString& name, const QJsonObject& params = {});
    void StartTimedEvent(const QString& name, const QJsonObject& params = {});
    void EndTimedEvent(const QString& name, const QJsonObject& params = {});
    void LogError(const QString& name, const QString& message);

private:
    AnalyticsService() = default;
    void Write(const QString& kind, const QString& name, const QJsonObject& params);
};

} // namespace platform
