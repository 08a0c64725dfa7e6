#pragma once
// One recorded voice message of a card: where its voice file is, who recorded it, and the character and
// background they chose.

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

class RecordingEntry
{
public:
    using Ptr = std::shared_ptr<RecordingEntry>;
    using List = std::vector<Ptr>;
    using ListPtr = std::shared_ptr<List>;

    inline static const QString RECORDING_TYPE_SOLO = QStringLiteral("solo");
    inline static const QString RECORDING_TYPE_CHORUS = QStringLiteral("chorus");

    void FillData(const QJsonObject& data);

    int MUID() const { return m_iMUID; }
    const QString& URL() const { return m_strURL; }
    const QString& FBID() const { return m_strFBID; }
    const QString& FirstName() const { return m_strFirstName; }
    const QString& LastName() const { return m_strLastName; }
    // Asset ids as decimal texts.
    const QString& CharID() const { return m_strCharID; }
    const QString& BGID() const { return m_strBGID; }
    int Order() const { return m_iOrder; }
    const QString& RecordingType() const { return m_strRecordingType; }

private:
    int m_iMUID = -1;
    QString m_strURL;
    QString m_strFBID;
    QString m_strFirstName;
    QString m_strLastName;
    QString m_strCharID;
    QString m_strBGID;
    int m_iOrder = -1;
    QString m_strRecordingType;
};
