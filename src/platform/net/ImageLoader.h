#pragma once
// Loads web pictures into display containers through named queues: a queue starts its downloads when asked, a few
// at a time, and is cancelled and emptied as a whole, so that a screen that goes takes its downloads with it.
// A picture is fetched once: every container that asks for the same address while it loads gets it from the one
// download, and one that asks later gets the picture the loader keeps.

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayContainer.h"
#include "platform/motion/Owner.h"
#include "platform/net/HttpClient.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform
{

class ImageLoader : public Owner
{
public:
    static constexpr int DOWNLOADS_AT_ONCE = 3;
    static constexpr qint64 MAX_PICTURE_BYTES = 8 * 1024 * 1024;
    // The decoded pictures kept for later askers; the oldest go first beyond this.
    static constexpr qint64 MAX_KEPT_BYTES = 16 * 1024 * 1024;

    enum class Stretch
    {
        // Exactly the target size; the proportions may change.
        Fill,
        // As large as fits inside the target size with the proportions kept, centred in it.
        Fit,
        // As wide as the target size with the proportions kept, at the position given: a page of a banner.
        Width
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

    // A downloaded picture, decoded when it is a raster picture; a null image for anything else. Given a size
    // that says, for the picture's own size, a smaller one that it is shown at, it is decoded straight at that size.
    using ShownFn = std::function<std::optional<QSize>(QSize own)>;
    static QImage DecodePicture(const QByteArray& bytes, const ShownFn& shown = {});

    // Queues a download; it starts once its queue has been started and a place is free.
    void Add(const QString& queue, const QUrl& url, Options options);
    // From now on the queue runs: what waits in it starts, and so does whatever is added later.
    void StartQueue(const QString& queue);
    // Ends the queue's running downloads silently and forgets the waiting ones; a later Add makes a new queue.
    void CancelQueue(const QString& queue);
    // Downloads waiting or running in the queue.
    int Pending(const QString& queue) const;

private:
    // One container that waits for a picture.
    struct Target
    {
        std::weak_ptr<DisplayContainer> container;
        Options options;
    };
    // A picture kept for later askers; one decoded at the size it was shown at serves only those who show it no bigger.
    struct Kept
    {
        QImage image;
        QSize own;
    };
    // One download, and everyone in its queue who waits for it.
    struct Item
    {
        QUrl url;
        std::vector<Target> targets;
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
    // The download of the address in the queue that a new asker can join, waiting or running.
    Item* Joinable(Queue& queue, const QUrl& url);
    void Land(Item item, const QByteArray& bytes);
    static void Deliver(const Item& item, const QImage& image);
    static void Fail(const Item& item, const QString& message);
    static void Place(Bitmap& bitmap, const Options& options);
    void Keep(const QUrl& url, const Kept& kept);
    // The device pixels that a target shows the picture at, when it is stretched to a size on a stage; none when it
    // shows the picture at its own size, or the stage is not known yet.
    static std::optional<QSize> ShownPixels(const Target& target, QSize own);
    // The size that serves every target of the download; none for the picture's own.
    static std::optional<QSize> ShownPixels(const Item& item, QSize own);

    HttpClient m_client;
    std::map<QString, Queue> m_queues;
    quint64 m_nextTicket = 0;
    // Pictures already fetched, by address, and the order in which they came.
    QHash<QUrl, Kept> m_kept;
    std::deque<QUrl> m_keptOrder;
    qint64 m_keptBytes = 0;
};

} // namespace platform
