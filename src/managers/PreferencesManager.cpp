#include "managers/PreferencesManager.h"

PreferencesManager* PreferencesManager::s_instance = nullptr;

namespace
{
const QString INSTRUCTIONS_STORED_NAME = QStringLiteral("showinst");
} // namespace

PreferencesManager::PreferencesManager() : m_store(STORE_NAME)
{
    s_instance = this;
}

PreferencesManager::~PreferencesManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

PreferencesManager* PreferencesManager::GetInstance()
{
    return s_instance;
}

QString PreferencesManager::StoredName(const QString& key)
{
    if (key == INSTRUCTIONS)
        return INSTRUCTIONS_STORED_NAME;
    if (key == CHAR_SEL_INST_OVERLAY || key == FIRST_CARD_INST || key == REVIEW)
        return key;
    return {};
}

void PreferencesManager::SetAppData(const QString& key, const QString& value)
{
    const QString name = StoredName(key);
    // A write that the platform fails to persist is not reported: the value holds for this run.
    if (name.isEmpty())
        m_store.Flush();
    else
        m_store.SetValue(name, value);
}

std::optional<QString> PreferencesManager::GetAppData(const QString& key) const
{
    const QString name = StoredName(key);
    if (name.isEmpty())
        return std::nullopt;
    return m_store.Value(name);
}

bool PreferencesManager::IsDone(const std::optional<QString>& value)
{
    return value && *value == DONE;
}
