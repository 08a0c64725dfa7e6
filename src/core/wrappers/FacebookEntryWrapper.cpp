/*
 * Collects friends one at a time, then publishes them together with their JSON text in a separate
 * step. The logged-in user's entry takes its own path and is published as soon as it is filled.
 */
#include "core/wrappers/FacebookEntryWrapper.h"

#include "core/VozuRedaruv.h"
#include "core/wrappers/ListMerge.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

bool FacebookEntryWrapper::AddAndFillData(const QJsonObject& friendObject)
{
    auto entry = std::make_shared<FacebookEntry>();
    if (!entry->FillData(friendObject))
        return false;
    entry->GetUserImage();
    ReplaceOrAppend(*m_lstFacebookEntries, std::move(entry), std::mem_fn(&FacebookEntry::FBID));
    return true;
}

bool FacebookEntryWrapper::OnLocalPlayerFacebookDetails(const QJsonObject& profile)
{
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    m_localPlayerEntry = std::make_shared<FacebookEntry>();
    // The shared state gets an entry of its own here, not the one being filled, so a profile that
    // fails leaves nothing half filled there.
    if (store)
        store->SetLocalUserFBEntry(std::make_shared<FacebookEntry>());
    if (!m_localPlayerEntry->FillData(profile))
        return false;
    m_localPlayerEntry->GetUserImage();
    if (store)
        store->SetLocalUserFBEntry(m_localPlayerEntry);
    return true;
}

void FacebookEntryWrapper::AddToVozuRedaruvAndCreateJSONData()
{
    // Without a shared state there is nowhere to publish to, and the text is not built.
    VozuRedaruv* store = VozuRedaruv::GetInstance();
    if (!store)
        return;
    store->SetFacebookFriendsList(m_lstFacebookEntries);
    store->SetFriendsDataJsonString(FriendsJson(*m_lstFacebookEntries));
}

void FacebookEntryWrapper::ResetFacebookFriendList()
{
    m_lstFacebookEntries->clear();
    // The new list reaches the shared state only with the next call of
    // AddToVozuRedaruvAndCreateJSONData.
    m_lstFacebookEntries = std::make_shared<FacebookEntry::List>();
}

FacebookEntry::Ptr FacebookEntryWrapper::GetEntryByFBID(const QString& fbid) const
{
    return FindByKey(*m_lstFacebookEntries, fbid, std::mem_fn(&FacebookEntry::FBID));
}

QString FacebookEntryWrapper::FriendsJson(const FacebookEntry::List& friends)
{
    QJsonArray data;
    for (const auto& entry : friends)
        data.append(entry->ToFriendJson());
    // An empty friend list still gives a valid object, with an empty array under "data".
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact));
}
