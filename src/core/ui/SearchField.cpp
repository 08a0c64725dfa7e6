#include "core/ui/SearchField.h"

#include "platform/display/Event.h"

using namespace platform;

SearchField::SearchField(TextField::Ptr field, DisplayObject::Ptr busyLook, QString placeholder,
                         std::function<void(const QString&)> search)
    : m_field(std::move(field)), m_busyLook(std::move(busyLook)), m_strPlaceholder(std::move(placeholder)),
      m_fnSearch(std::move(search))
{
    if (!m_field)
        return;
    m_field->SetInput(true);
    // The placeholder is the field's own text, so that focusing the field is what clears it.
    m_field->SetText(m_strPlaceholder);
    m_field->AddListener(Events::FOCUS_IN, *this, [this](Event&) { FocusInSearchField(); });
    m_field->AddListener(Events::FOCUS_OUT, *this, [this](Event&) { FocusOutSearchField(); });
    m_field->AddListener(Events::CHANGE, *this, [this](Event&) { TextEntered(); });
}

QString SearchField::Query() const
{
    if (!m_field || m_field->Text() == m_strPlaceholder)
        return {};
    return m_field->Text();
}

void SearchField::Cancel()
{
    m_uSearchInterval.Stop();
}

void SearchField::ShowBusy(bool busy)
{
    if (m_busyLook)
        m_busyLook->SetVisible(busy);
}

void SearchField::FocusInSearchField()
{
    if (m_field->Text() == m_strPlaceholder)
        m_field->SetText({});
}

void SearchField::FocusOutSearchField()
{
    if (m_field->Text().isEmpty())
        m_field->SetText(m_strPlaceholder);
}

void SearchField::TextEntered()
{
    m_uSearchInterval.Stop();
    ShowBusy(true);
    m_uSearchInterval.Once(SEARCH_DELAY_MS, [this] { RunSearch(); });
}

void SearchField::RunSearch()
{
    m_uSearchInterval.Stop();
    // The search may rebuild whatever holds this field; the callback is the last thing done here.
    const auto search = m_fnSearch;
    search(Query());
}
