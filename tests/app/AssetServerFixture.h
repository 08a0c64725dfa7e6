#pragma once
// A download manager of its own against the real companion server on a free loopback port, with the server's asset
// list at hand, every report recorded in order, and a look straight into the database file.

#include "ServerProcess.h"
#include "StoreFixture.h"
#include "TestAssets.h"
#include "WaitUntil.h"

#include "core/entries/MoodEntry.h"
#include "core/wrappers/AssetsWrapper.h"
#include "managers/DownloadManager.h"
#include "platform/storage/Database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

using namespace testassets;

class AssetServerFixture : public StoreFixture
{
protected:
    inline static const QString ALL_TOGETHER_END = QStringLiteral("end: all together");
    inline static const QString ONE_AT_A_TIME_END = QStringLiteral("end: one at a time");

    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_server.Start());
        auto mood = std::make_shared<MoodEntry>();
        mood->FillData(QJsonObject{{"id", MOOD_BIRTHDAY}});
        m_store->SetSelectedMoodEntry(mood);
        MakeManager();
    }

    void TearDown() override
    {
        m_manager.reset();
        QSqlDatabase::removeDatabase(PEEK_CONNECTION);
    }

    // A manager as the hub makes one at start-up, ready once its tables exist.
    void MakeManager()
    {
        m_manager.reset();
        m_manager = std::make_unique<DownloadManager>(DownloadManager::Reports{
            [this](AssetEntry& asset) { OnReport(asset); }, [this] { m_reports << ALL_TOGETHER_END; },
            [this] { m_reports << ONE_AT_A_TIME_END; }});
        ASSERT_TRUE(WaitUntil([&] { return m_manager->IsReady(); }));
    }

    // The asset list as the server answers it now: fresh records, each with the checksum of its file of the moment.
    AssetsWrapper AssetList() const
    {
        const auto answer =
            m_server.Action("getassetlist", {{"moodid", QString::number(MOOD_BIRTHDAY)}}).Json().object();
        AssetsWrapper assets;
        assets.FillAndAddEntry(answer.value("assets").toArray());
        return assets;
    }
    AssetEntry::List Assets(std::initializer_list<int> ids) const
    {
        const AssetsWrapper list = AssetList();
        AssetEntry::List picked;
        for (int id : ids)
            for (const auto& asset : list.AssetsList())
                if (asset->AssetID() == id)
                    picked.push_back(asset);
        EXPECT_EQ(picked.size(), ids.size());
        return picked;
    }

    // A walk to its end report; one at a time, each report asks for the next asset at once, as a picker would.
    void Walk(const AssetEntry::List& assets, bool allTogether)
    {
        m_reports.clear();
        m_bAskForNext = !allTogether;
        m_manager->SetAssetWrapper(assets, allTogether);
        ASSERT_TRUE(WaitUntil([&] { return !m_manager->IsWalking(); })) << m_reports.join(", ").toStdString();
        m_bAskForNext = false;
    }

    // The text a report leaves: the asset's id and where its file lies.
    static QString Reported(int id, const QString& localAddress)
    {
        return QString::number(id) + QStringLiteral(" at ") + localAddress;
    }

    QByteArray Cached(const QString& localAddress) const
    {
        return platform::StorageFolder::Instance()
            .Read(DownloadManager::StoragePathOf(localAddress))
            .value_or(QByteArray());
    }

    QList<QVariantMap> Rows(const QString& sql) const
    {
        QSqlDatabase db = QSqlDatabase::contains(PEEK_CONNECTION)
                              ? QSqlDatabase::database(PEEK_CONNECTION)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), PEEK_CONNECTION);
        db.setDatabaseName(platform::StorageFolder::Instance().PathOf(platform::Database::FILE_NAME));
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        QList<QVariantMap> rows;
        while (query.next())
        {
            QVariantMap row;
            for (int i = 0; i < query.record().count(); ++i)
                row.insert(query.record().fieldName(i), query.value(i));
            rows << row;
        }
        return rows;
    }

    ServerProcess m_server;
    std::unique_ptr<DownloadManager> m_manager;
    QStringList m_reports;
    // Run inside a report, as a picker or the hub may.
    std::function<void(AssetEntry&)> m_onReport;

private:
    void OnReport(AssetEntry& asset)
    {
        m_reports << Reported(asset.AssetID(), asset.LocalAssetURL());
        if (m_onReport)
            m_onReport(asset);
        if (m_bAskForNext)
            m_manager->GetNextAsset();
    }

    bool m_bAskForNext = false;
    inline static const QString PEEK_CONNECTION = QStringLiteral("test-peek");
};
