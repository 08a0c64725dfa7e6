#pragma once
// Every occasion received during the run, and the featured ones, in order of first arrival; both lists are the
// very objects that the shared state publishes.

#include "core/entries/EventEntry.h"

#include <QJsonArray>

class EventsWrapper
{
public:
    // Merges an occasions answer into both lists (by event id, keeping loaded pictures) and publishes them.
    void FillAndAddData(const QJsonArray& events);
    EventEntry::Ptr GetEventByID(int eventID) const;
    // The first occasion that has a mood with this id.
    EventEntry::Ptr GetEventByMoodID(int moodID) const;

    const EventEntry::ListPtr& Events() const { return m_lstEvents; }
    const EventEntry::ListPtr& FeaturedEvents() const { return m_lstFeaturedEvents; }

private:
    EventEntry::ListPtr m_lstEvents = std::make_shared<EventEntry::List>();
    EventEntry::ListPtr m_lstFeaturedEvents = std::make_shared<EventEntry::List>();
};
