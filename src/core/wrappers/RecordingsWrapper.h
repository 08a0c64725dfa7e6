#pragma once
// A card's messages in answer order, solo and chorus apart; the app plays, shows and counts the solo ones.

#include "core/entries/RecordingEntry.h"

#include <QJsonArray>

#include <memory>

class RecordingsWrapper
{
public:
    using Ptr = std::shared_ptr<RecordingsWrapper>;

    // Appends each recording to the list of its kind; one of any other kind is dropped.
    void FillData(const QJsonArray& recordings);
    // Empties both lists in place and starts new ones.
    void ResetData();

    const RecordingEntry::ListPtr& ListOfSoloRecordings() const { return m_lstSoloRecordings; }

private:
    RecordingEntry::ListPtr m_lstSoloRecordings = std::make_shared<RecordingEntry::List>();
    RecordingEntry::ListPtr m_lstChorusRecordings = std::make_shared<RecordingEntry::List>();
};
