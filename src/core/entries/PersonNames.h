#pragma once
// Who someone is on a card, as the server names them: a Facebook id and two names. The base of the records of
// invited friends and of likes.

#include <QJsonObject>
#include <QString>

class PersonNames
{
public:
    // Reads `fbid`, `fname` and `lname`.
    void FillData(const QJsonObject& data);

    const QString& FBID() const { return m_strFBID; }
    const QString& FirstName() const { return m_strFirstName; }
    const QString& LastName() const { return m_strLastName; }

protected:
    ~PersonNames() = default;

private:
    QString m_strFBID;
    QString m_strFirstName;
    QString m_strLastName;
};
