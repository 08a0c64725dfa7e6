#pragma once
// The logged-in user as the app's own server knows them after registering: the server's user id and whether the
// account is new.

#include "core/entries/FacebookEntry.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class QVPlayerEntry
{
public:
    using Ptr = std::shared_ptr<QVPlayerEntry>;

    // Fills the record from the registration answer and links the user's Facebook entry.
    void FillData(const QJsonObject& answer, FacebookEntry::Ptr facebookEntry);
    void ResetData();

    // -1 until registered.
    int MUID() const { return m_iMUID; }
    int CharID() const { return m_iCharID; }
    const QString& CharName() const { return m_strCharName; }
    bool IsNewUser() const { return m_bIsNewUser; }

private:
    int m_iMUID = -1;
    int m_iCharID = -1;
    QString m_strCharName;
    bool m_bIsNewUser = false;
    FacebookEntry::Ptr m_facebookEntry = std::make_shared<FacebookEntry>();
};
