#pragma once
// The logged-in user's Facebook entry and their friend list: publishes both to the shared state and makes the
// friends text that the server receives.

#include "core/entries/FacebookEntry.h"

#include <QJsonObject>
#include <QString>

class FacebookEntryWrapper
{
public:
    // Makes and fills an entry for one friend, starts its picture and merges it in by Facebook id; false when the
    // object has no id (then nothing is added).
    bool AddAndFillData(const QJsonObject& friendObject);
    // Makes the logged-in user's entry from their profile and publishes it; until it is filled, and for good when
    // the profile has no id, the shared state holds a default entry.
    bool OnLocalPlayerFacebookDetails(const QJsonObject& profile);
    // Publishes the friend list and its friends text.
    void AddToVozuRedaruvAndCreateJSONData();
    // Empties the current list in place (every holder of it sees it empty) and starts a new one.
    void ResetFacebookFriendList();
    FacebookEntry::Ptr GetEntryByFBID(const QString& fbid) const;

    // The friends text of a list: {"data": [one object per friend]}.
    static QString FriendsJson(const FacebookEntry::List& friends);

private:
    FacebookEntry::ListPtr m_lstFacebookEntries = std::make_shared<FacebookEntry::List>();
    FacebookEntry::Ptr m_localPlayerEntry = std::make_shared<FacebookEntry>();
};
