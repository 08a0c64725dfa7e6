#pragma once
// The few choices that must survive a restart (hints seen, the review prompt opened), kept per device under the
// app's logical keys, each "1" (done) or "0" (not done).

#include "platform/storage/KeyValueStore.h"

#include <QString>

#include <optional>

class PreferencesManager
{
public:
    inline static const QString STORE_NAME = QStringLiteral("appData");
    // The logical keys; the first is stored under another name.
    inline static const QString INSTRUCTIONS = QStringLiteral("instructions");
    inline static const QString CHAR_SEL_INST_OVERLAY = QStringLiteral("charSelInstOverlay");
    inline static const QString FIRST_CARD_INST = QStringLiteral("firstcardinst");
    inline static const QString REVIEW = QStringLiteral("review");
    inline static const QString DONE = QStringLiteral("1");
    inline static const QString NOT_DONE = QStringLiteral("0");

    PreferencesManager();
    ~PreferencesManager();
    PreferencesManager(const PreferencesManager&) = delete;
    PreferencesManager& operator=(const PreferencesManager&) = delete;
    // The one made last; none once it has gone.
    static PreferencesManager* GetInstance();

    // Stores the value under the key's stored name (nothing for a key that is not a logical key), then writes the
    // store out.
    void SetAppData(const QString& key, const QString& value);
    // The stored value; none when nothing is stored or the key is not a logical key.
    std::optional<QString> GetAppData(const QString& key) const;

    // The test every reader applies: only "1" counts as done.
    static bool IsDone(const std::optional<QString>& value);

private:
    static QString StoredName(const QString& key);

    platform::KeyValueStore m_store;
    static PreferencesManager* s_instance;
};
