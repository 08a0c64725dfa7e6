#pragma once
// Loads web pictures into display containers through named queues: a queue starts its downloads when asked, a few
// at a time, and is cancelled and emptied as a whole, so that a screen that goes takes its downloads with it.

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayContainer.h"
#include "platform/motion/Owner.h"
#include "platform/net/HttpClient.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace platform
{

class ImageLoader : public Owner
{
public:
    static constexpr int DOWNLOADS_AT_ONCE = 3;
    static constexpr qint64 MAX_PICTURE_BYTES = 8 * 1024 * 1024;

    enum class Stretch
    {
        // Exactly the target size; the proportions may change.
        Fill,
        // As large as fits inside the target size with the proportions kept, centred in it.
        Fit
    };

    using DoneFn = std::function<void(const Bitmap::Ptr& bitmap, const QVariant& value)>;
    using FailFn = std::function<void(const QString& message, const QVariant& value)>;

    struct Options
    {
        // Held weakly: a download into a container that has gone is dropped, callbacks and all.
        DisplayContainer::Ptr container;
        // None keeps the picture's own size.
        std::optional<QSizeF> size;
        Stretch stretch = Stretch::Fill;
        QPointF position;
        // The bitmap's name in its container.
        QString name;
        // Handed back with the outcome.
        QVariant value;
        DoneFn done;
        FailFn failed;
    };

    // Pictures get a client of their own, so that they never wait behind the app's requests.
    explicit ImageLoader(qint64 timeLimitMs = HttpClient::DEFAULT_TIME_LIMIT_MS);

    // A downloaded picture, decoded when it is a raster picture; a null image for anything else.
    static QImage DecodePicture(const QByteArray& bytes);

    // Queues a download; it starts once its queue has been started and a place is free.
    void Add(const QString& queue, const QUrl& url, Options options);
    // From now on the queue runs: what waits in it starts, and so does whatever is added later.
    void StartQueue(const QString& queue);
    // Ends the queue's running downloads silently and forgets the waiting ones; a later Add makes a new queue.
    void CancelQueue(const QString& queue);
    // Downloads waiting or running in the queue.
    int Pending(const QString& queue) const;

private:
    struct Item
    {
        QUrl url;
        std::weak_ptr<DisplayContainer> container;
        Options options;
        HttpClient::CallId call = 0;
    };
    struct Queue
    {
        std::deque<Item> waiting;
        std::map<quint64, Item> running;
        bool started = false;
    };

    void Pump(const QString& name);
    // Takes a running download out of its queue and lets the next one start.
    std::optional<Item> Finish(const QString& name, quint64 ticket);
    static void Land(Item item, const QByteArray& bytes);
    static void Place(Bitmap& bitmap, const Options& options);

    HttpClient m_client;
    std::map<QString, Queue> m_queues;
    quint64 m_nextTicket = 0;
};

} // namespace platform
