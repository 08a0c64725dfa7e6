#pragma once
// A search field as the app's lists have it: it shows its placeholder until the user focuses it, gets the
// placeholder back when left empty, and runs the search once the user has stopped typing for a while, with a busy
// look shown meanwhile. Each keystroke restarts the wait, so one search follows a burst of typing.

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/motion/Owner.h"
#include "platform/motion/Scheduler.h"

#include <functional>

class SearchField : public platform::Owner
{
public:
    // The wait after the last keystroke, in milliseconds.
    static constexpr qint64 SEARCH_DELAY_MS = 1000;

    // Listens to the field for as long as this object lives. `search` gets the text typed: empty when the field is
    // empty or shows the placeholder.
    SearchField(platform::TextField::Ptr field, platform::DisplayObject::Ptr busyLook, QString placeholder,
                std::function<void(const QString&)> search);
    SearchField(const SearchField&) = delete;
    SearchField& operator=(const SearchField&) = delete;

    // The text typed, or "" while the field is empty or shows the placeholder.
    QString Query() const;
    // Stops a search that waits for its time.
    void Cancel();
    bool IsPending() const { return m_uSearchInterval.IsActive(); }
    void ShowBusy(bool busy);

private:
    void FocusInSearchField();
    void FocusOutSearchField();
    void TextEntered();
    void RunSearch();

    platform::TextField::Ptr m_field;
    platform::DisplayObject::Ptr m_busyLook;
    QString m_strPlaceholder;
    std::function<void(const QString&)> m_fnSearch;
    platform::Timer m_uSearchInterval;
};
