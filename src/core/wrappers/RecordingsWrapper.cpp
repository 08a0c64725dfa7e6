/*
 * Sorts recordings into two lists by type, in the order received and without merging by id, so
 * filling twice with no ResetData between lists them twice.
 */
#include "core/wrappers/RecordingsWrapper.h"

void RecordingsWrapper::FillData(const QJsonArray& recordings)
{
    for (const QJsonValue& recording : recordings)
    {
        auto entry = std::make_shared<RecordingEntry>();
        entry->FillData(recording.toObject());
        if (entry->RecordingType() == RecordingEntry::RECORDING_TYPE_SOLO)
            m_lstSoloRecordings->push_back(std::move(entry));
        else if (entry->RecordingType() == RecordingEntry::RECORDING_TYPE_CHORUS)
            m_lstChorusRecordings->push_back(std::move(entry));
    }
}

void RecordingsWrapper::ResetData()
{
    m_lstSoloRecordings->clear();
    m_lstChorusRecordings->clear();
    // Holders of the old lists must fetch the new ones.
    m_lstSoloRecordings = std::make_shared<RecordingEntry::List>();
    m_lstChorusRecordings = std::make_shared<RecordingEntry::List>();
}
