// The whole server: opens its folders and database, routes each request to the service that answers it.
#pragma once

#include "CardService.h"
#include "Catalogue.h"
#include "Database.h"
#include "HttpFront.h"
#include "PeerRateLimit.h"
#include "PeopleService.h"
#include "PushService.h"
#include "ServerSettings.h"
#include "SharePictures.h"

#include <memory>

class VembloServer
{
public:
    // A 7 s take is about 1.1 MB as a form; several times that is refused.
    static constexpr qint64 MAX_BODY_BYTES = 4 * 1024 * 1024;
    static constexpr qint64 WORKER_BODY_BYTES = 64 * 1024;
    static inline const QString ENDPOINT_PATH = QStringLiteral("/php/vemblo.php");
    static inline const QString MAINTENANCE_PATH = QStringLiteral("/php/maintenance.php");

    explicit VembloServer(ServerSettings settings);

    // Opens everything and listens; false with one line of reason when it cannot. Returns the address listened on.
    bool Start(QString* address, QString* error);

    // Answers through the responder; a card request with a take is prepared on a worker thread first.
    void Route(const HttpRequest& request, const HttpFront::Responder& respond);
    HttpReply RouteAtOnce(const HttpRequest& request);

private:
    HttpReply Maintenance() const;
    HttpReply ServeFile(const QString& rootDir, const QString& encodedRest) const;
    HttpReply Card(const QString& code) const;
    // A card request's answer, unless it checks a code and its peer has checked too many of late.
    HttpReply CardAnswer(const CardService::Prepared& request, const QHostAddress& peer);

    ServerSettings m_settings;
    QString m_publicUrl;
    Database m_database;
    Catalogue m_catalogue;
    std::unique_ptr<PeopleService> m_people;
    std::unique_ptr<CardService> m_cards;
    std::unique_ptr<PushService> m_push;
    std::unique_ptr<SharePictures> m_sharePictures;
    std::unique_ptr<CardRecords> m_records;
    std::unique_ptr<HttpFront> m_front;
    PeerRateLimit m_codeChecks;
};
