#pragma once
// The card the user is about to open: filled from the answer to a code the user entered, or holding only the id of
// a card just created or tapped in the card list (-1: a new card is to be made).

#include "core/entries/CardDetails.h"

#include <QJsonValue>
#include <QString>

#include <memory>

class SessionDetailsData : public CardDetails
{
public:
    using Ptr = std::shared_ptr<SessionDetailsData>;

    // The status words of every card record.
    inline static const QString SESSION_STATUS_ACTIVE = QStringLiteral("active");
    inline static const QString SESSION_STATUS_CLOSED = QStringLiteral("closed");
    inline static const QString SESSION_STATUS_PUBLISHED = QStringLiteral("published");
    inline static const QString SESSION_STATUS_CANCELLED = QStringLiteral("cancelled");

    // Fills the record from a card details object and selects the card's occasion in the shared state; anything
    // but an object changes nothing.
    void FillData(const QJsonValue& details);
    void ResetData() { ResetCardDetails(); }

    void SetSessionID(int sessionID) { m_iSessionID = sessionID; }
    int TLOMUID() const { return m_iTLOMUID; }
    const QString& TLOLastName() const { return m_strTLOLastName; }
    int EventID() const { return m_iEventID; }
};
