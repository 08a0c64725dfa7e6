#pragma once
// The app's search field, written once for every list that is searched: an input field that shows its prompt
// while empty and, after each change the user types, waits a quiet second before it searches with the field's text
// as typed (not trimmed), so that typing a word runs one search. A busy mark shows while a search waits.

#include "platform/display/TextField.h"
#include "platform/motion/Owner.h"
#include "platform/motion/Scheduler.h"

#include <functional>

class SearchField : public platform::Owner
{
public:
    static constexpr qint64 SEARCH_DELAY_MS = 1000;

    // `search` hears the text; `busy` hears true when a search starts to wait and false when it runs or is dropped.
    SearchField(platform::TextField::Ptr field, const QString& placeholder, std::function<void(const QString&)> search,
                std::function<void(bool)> busy);
    ~SearchField() override;
    SearchField(const SearchField&) = delete;
    SearchField& operator=(const SearchField&) = delete;

    // The text to search for: empty while the field shows its prompt.
    QString Text() const;
    bool IsWaiting() const { return m_uSearchInterval.IsActive(); }
    // Drops a waiting search.
    void Cancel();

private:
    void OnChanged();

    platform::TextField::Ptr m_field;
    std::function<void(const QString&)> m_search;
    std::function<void(bool)> m_busy;
    platform::Timer m_uSearchInterval;
};
