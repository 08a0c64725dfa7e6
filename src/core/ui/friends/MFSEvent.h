#pragma once
// What the friend picker tells its owner: the friends chosen with Select, in list order and possibly none, or that
// the user cancelled. The chosen friends travel in the event's payload.

#include "core/entries/FacebookEntry.h"
#include "platform/display/Event.h"

#include <optional>

class MFSEvent : public platform::Event
{
public:
    inline static const QString SELECTED = QStringLiteral("selected");
    inline static const QString CANCELLED = QStringLiteral("cancelled");

    explicit MFSEvent(const QString& type, std::optional<FacebookEntry::List> friends = std::nullopt,
                      bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles)
    {
        static_cast<void>(cancelable);
        if (friends)
            payload = std::move(*friends);
    }

    // The chosen friends of a "selected" event; none for "cancelled" or any other event.
    static FacebookEntry::List FriendsSelected(const platform::Event& event)
    {
        if (const auto* friends = std::any_cast<FacebookEntry::List>(&event.payload))
            return *friends;
        return {};
    }
};
