#pragma once
// One way of making a card for an occasion: which experience makes it and which planning tabs it needs.

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

class MoodEntry
{
public:
    using Ptr = std::shared_ptr<MoodEntry>;
    using List = std::vector<Ptr>;

    void FillData(const QJsonObject& data);

    int MoodID() const { return m_iMoodID; }
    const QString& MoodName() const { return m_strName; }
    // The planning tabs in display order, comma-separated.
    const QString& PlanCriteria() const { return m_strPlanCriteria; }
    const QString& PackageName() const { return m_strPackageName; }

private:
    int m_iMoodID = -1;
    QString m_strName;
    QString m_strDescription;
    int m_iDefaultDuration = -1;
    int m_iInvitationCount = -1;
    QString m_strCost;
    QString m_strImageURL;
    QString m_strStatus;
    QString m_strPlanCriteria;
    QString m_strPackageName;
};
