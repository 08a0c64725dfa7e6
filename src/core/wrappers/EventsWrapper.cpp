/*
 * Merges occasions by event id into a full and a featured list, which share the same entry
 * objects, then hands both to the shared state. Lookups search the full list from the front.
 */
#include "core/wrappers/EventsWrapper.h"

#include "core/VozuRedaruv.h"
#include "core/wrappers/ListMerge.h"

#include <functional>

void EventsWrapper::FillAndAddData(const QJsonArray& events)
{
    const auto eventID = std::mem_fn(&EventEntry::EventID);
    for (const QJsonValue& event : events)
    {
        auto entry = std::make_shared<EventEntry>();
        entry->FillData(event.toObject());

        // The entry is passed as a copy of the pointer, not moved, because the featured list below
        // needs it too.
        if (const auto earlier = ReplaceOrAppend(*m_lstEvents, entry, eventID))
            entry->KeepPicturesOf(*earlier, false);

        // A featured occasion stays featured, as its newest record, whatever that record says.
        if (const auto featured = FindByKey(*m_lstFeaturedEvents, entry->EventID(), eventID))
        {
            // Pictures are taken over before the replacement, while the older featured entry is
            // still at hand.
            entry->KeepPicturesOf(*featured, true);
            ReplaceOrAppend(*m_lstFeaturedEvents, entry, eventID);
        }
        else if (entry->IsFeatured())
            m_lstFeaturedEvents->push_back(entry);
    }
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
    {
        store->SetEventList(m_lstEvents);
        store->SetFeaturedEventList(m_lstFeaturedEvents);
    }
}

EventEntry::Ptr EventsWrapper::GetEventByID(int eventID) const
{
    return FindByKey(*m_lstEvents, eventID, std::mem_fn(&EventEntry::EventID));
}

EventEntry::Ptr EventsWrapper::GetEventByMoodID(int moodID) const
{
    for (const auto& event : *m_lstEvents)
        if (event->HasMood(moodID))
            return event;
    // No occasion has the mood, so callers must expect null.
    return nullptr;
}
