/*
 * Puts off a search until the text has rested for SEARCH_DELAY_MS. Each change restarts the single
 * timer; when it ends, the busy mark goes first and then the search gets the text as it is at that
 * moment. Without a field nothing is listened to and Text is empty.
 */
#include "core/utilities/SearchField.h"

#include "platform/display/Event.h"

SearchField::SearchField(platform::TextField::Ptr field, const QString& placeholder,
                         std::function<void(const QString&)> search, std::function<void(bool)> busy)
    : m_field(std::move(field)), m_search(std::move(search)), m_busy(std::move(busy))
{
    if (!m_field)
        return;
    // The prompt is the field's own: it goes when the field takes focus and comes back when it is left empty.
    m_field->SetInput(true);
    m_field->SetPlaceholder(placeholder);
    m_field->AddListener(platform::Events::CHANGE, *this, [this](platform::Event&) { OnChanged(); });
}

SearchField::~SearchField()
{
    // The field is shared and may outlive this object, while its listener captures `this`.
    if (m_field)
        m_field->RemoveListenersOf(*this);
}

QString SearchField::Text() const
{
    return m_field ? m_field->Text() : QString();
}

void SearchField::Cancel()
{
    // With no search waiting, the busy handler is not called.
    if (!m_uSearchInterval.IsActive())
        return;
    m_uSearchInterval.Stop();
    if (m_busy)
        m_busy(false);
}

void SearchField::OnChanged()
{
    m_uSearchInterval.Stop();
    if (m_busy)
        m_busy(true);
    m_uSearchInterval.Once(SEARCH_DELAY_MS,
                           [this]
                           {
                               if (m_busy)
                                   m_busy(false);
                               if (m_search)
                                   m_search(Text());
                           });
}
