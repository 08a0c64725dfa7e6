#pragma once
// A shared state store of its own for each test, with a storage folder, the date helper and the Facebook settings
// that records read, and small helpers for writing the server's JSON.

#include "core/VozuRedaruv.h"
#include "core/entries/FacebookEntry.h"
#include "managers/UtilitiesManager.h"
#include "platform/storage/StorageFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

class StoreFixture : public ::testing::Test
{
protected:
    inline static const QString PLACEHOLDER_EMAIL = QStringLiteral("no-email@cards.example");
    inline static const QString PICTURE_SERVICE = QStringLiteral("http://pictures.example/people");
    inline static const QString SHARE_PICTURES = QStringLiteral("http://cards.example/assets/fb-share/");

    void SetUp() override
    {
        ASSERT_TRUE(platform::StorageFolder::Instance().SetRoot(m_folder.path()));
        FacebookEntry::Configure(PLACEHOLDER_EMAIL, PICTURE_SERVICE);
        m_store = std::make_unique<VozuRedaruv>(SHARE_PICTURES);
    }

    // A JSON text, as the server nests JSON inside its answers.
    static QString Text(const QJsonArray& array) { return QString::fromUtf8(QJsonDocument(array).toJson()); }
    static QString Text(const QJsonObject& object) { return QString::fromUtf8(QJsonDocument(object).toJson()); }
    static QJsonArray Array(const char* json) { return QJsonDocument::fromJson(json).array(); }
    static QJsonObject Object(const char* json) { return QJsonDocument::fromJson(json).object(); }

    QTemporaryDir m_folder;
    UtilitiesManager m_utilities;
    std::unique_ptr<VozuRedaruv> m_store;
};
