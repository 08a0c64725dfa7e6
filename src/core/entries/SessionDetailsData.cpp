#include "core/entries/SessionDetailsData.h"

#include "core/VozuRedaruv.h"

void SessionDetailsData::FillData(const QJsonValue& details)
{
    if (!details.isObject())
        return;
    FillCardDetails(details.toObject());
    // The experience launched for a card reached by its code is that of the card's own occasion.
    if (VozuRedaruv* store = VozuRedaruv::GetInstance())
        store->SetSelectedEventID(m_iEventID);
}
