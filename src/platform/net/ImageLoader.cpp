#include "platform/net/ImageLoader.h"

#include "platform/display/Stage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace
{
Q_LOGGING_CATEGORY(lcImageLoader, "vr.net.images")

// The raster formats a downloaded picture may be in, known by their first bytes.
struct Signature
{
    QByteArrayView format;
    qsizetype at;
    QByteArrayView bytes;
};
constexpr Signature SIGNATURES[] = {
    {"png", 0, "\x89PNG\r\n\x1a\n"},
    {"jpeg", 0, "\xff\xd8\xff"},
    {"gif", 0, "GIF87a"},
    {"gif", 0, "GIF89a"},
    {"webp", 8, "WEBP"},
    {"bmp", 0, "BM"},
};

QByteArray RasterFormatOf(const QByteArray& bytes)
{
    for (const Signature& s : SIGNATURES)
        if (QByteArrayView(bytes).sliced(std::min(s.at, bytes.size())).startsWith(s.bytes))
            return s.format.toByteArray();
    return {};
}
} // namespace

namespace platform
{

// Raster formats only: a vector picture from the web could name local files for the renderer to open. The format
// is told by the first bytes and given to the reader, which then opens the decoder of that format alone, not every
// decoder that it has, to ask each whether it can read the picture.
// A picture stretched to a size smaller than its own, an icon in a row, is decoded at the size shown: the whole
// picture would stay in memory for as long as the screen, for pixels nobody sees.
QImage ImageLoader::DecodePicture(const QByteArray& bytes, const ShownFn& shown)
{
    const QByteArray format = RasterFormatOf(bytes);
    if (format.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize own = reader.size();
    const std::optional<QSize> at = shown && own.isValid() ? shown(own) : std::nullopt;
    if (!at || at->width() >= own.width() || at->height() >= own.height())
        return reader.read();
    reader.setScaledSize(*at);
    QImage image = reader.read();
    // Its fewer pixels cover the picture's own size, so that it is placed and stretched as the whole one would be.
    image.setDevicePixelRatio(static_cast<double>(at->width()) / own.width());
    return image;
}

ImageLoader::ImageLoader(qint64 timeLimitMs) : m_client(timeLimitMs) {}

void ImageLoader::Add(const QString& queue, const QUrl& url, Options options)
{
    // The container is held weakly from here on, so that a queued download keeps nothing alive.
    Target target{options.container, std::move(options)};
    target.options.container.reset();
    Queue& named = m_queues[queue];
    Item* item = Joinable(named, url);
    if (!item)
        item = &named.waiting.emplace_back(Item{url, {}, 0});
    item->targets.push_back(std::move(target));
    Pump(queue);
}

ImageLoader::Item* ImageLoader::Joinable(Queue& queue, const QUrl& url)
{
    for (Item& item : queue.waiting)
        if (item.url == url)
            return &item;
    for (auto& [ticket, item] : queue.running)
        if (item.url == url)
            return &item;
    return nullptr;
}

void ImageLoader::StartQueue(const QString& queue)
{
    m_queues[queue].started = true;
    Pump(queue);
}

void ImageLoader::CancelQueue(const QString& queue)
{
    const auto it = m_queues.find(queue);
    if (it == m_queues.end())
        return;
    for (const auto& [ticket, item] : it->second.running)
        m_client.Cancel(item.call);
    m_queues.erase(it);
}

int ImageLoader::Pending(const QString& queue) const
{
    const auto it = m_queues.find(queue);
    return it == m_queues.end() ? 0 : static_cast<int>(it->second.waiting.size() + it->second.running.size());
}

void ImageLoader::Pump(const QString& name)
{
    // Pictures the loader keeps are handed over once the queue is no longer looked at, since a receiver may
    // cancel it.
    std::vector<std::pair<Item, QImage>> ready;
    Queue& queue = m_queues[name];
    while (queue.started && queue.running.size() < DOWNLOADS_AT_ONCE && !queue.waiting.empty())
    {
        Item item = std::move(queue.waiting.front());
        queue.waiting.pop_front();
        std::erase_if(item.targets, [](const Target& target) { return target.container.expired(); });
        if (item.targets.empty())
            continue;
        if (const auto kept = m_kept.constFind(item.url); kept != m_kept.constEnd())
        {
            const std::optional<QSize> shown = ShownPixels(item, kept->own);
            if (kept->image.size() == kept->own ||
                (shown && kept->image.width() >= shown->width() && kept->image.height() >= shown->height()))
            {
                ready.emplace_back(std::move(item), kept->image);
                continue;
            }
        }
        const quint64 ticket = ++m_nextTicket;
        const QUrl url = item.url;
        auto& running = queue.running.emplace(ticket, std::move(item)).first->second;
        running.call = m_client.Download(
            url, *this,
            [this, name, ticket](const QByteArray& bytes)
            {
                if (auto item = Finish(name, ticket))
                    Land(std::move(*item), bytes);
            },
            [this, name, ticket](const QString& message)
            {
                auto item = Finish(name, ticket);
                if (!item)
                    return;
                qCInfo(lcImageLoader) << "picture" << item->url.toDisplayString() << "failed:" << message;
                Fail(*item, message);
            },
            MAX_PICTURE_BYTES);
    }
    for (const auto& [item, image] : ready)
        Deliver(item, image);
}

std::optional<ImageLoader::Item> ImageLoader::Finish(const QString& name, quint64 ticket)
{
    const auto queue = m_queues.find(name);
    if (queue == m_queues.end())
        return std::nullopt;
    auto node = queue->second.running.extract(ticket);
    if (node.empty())
        return std::nullopt;
    Pump(name);
    return std::move(node.mapped());
}

void ImageLoader::Land(Item item, const QByteArray& bytes)
{
    QSize own;
    const QImage image = DecodePicture(bytes,
                                       [&](QSize size)
                                       {
                                           own = size;
                                           return ShownPixels(item, size);
                                       });
    if (image.isNull())
    {
        qCInfo(lcImageLoader) << "not a picture:" << item.url.toDisplayString();
        Fail(item, QStringLiteral("Not a picture"));
        return;
    }
    Keep(item.url, Kept{image, own.isValid() ? own : image.size()});
    Deliver(item, image);
}

void ImageLoader::Deliver(const Item& item, const QImage& image)
{
    for (const Target& target : item.targets)
    {
        const auto container = target.container.lock();
        if (!container)
            continue;
        // Each container gets a bitmap of its own over the one shared picture.
        auto bitmap = Bitmap::Create(image);
        Place(*bitmap, target.options);
        container->AddChild(bitmap);
        if (target.options.done)
            target.options.done(bitmap, target.options.value);
    }
}

void ImageLoader::Fail(const Item& item, const QString& message)
{
    for (const Target& target : item.targets)
        if (!target.container.expired() && target.options.failed)
            target.options.failed(message, target.options.value);
}

void ImageLoader::Keep(const QUrl& url, const Kept& kept)
{
    if (kept.image.sizeInBytes() > MAX_KEPT_BYTES)
        return;
    // A picture fetched again for a bigger size takes the place of the smaller one.
    if (const auto earlier = m_kept.find(url); earlier != m_kept.end())
    {
        m_keptBytes -= earlier->image.sizeInBytes();
        std::erase(m_keptOrder, url);
        m_kept.erase(earlier);
    }
    m_kept.insert(url, kept);
    m_keptOrder.push_back(url);
    m_keptBytes += kept.image.sizeInBytes();
    while (m_keptBytes > MAX_KEPT_BYTES)
    {
        m_keptBytes -= m_kept.take(m_keptOrder.front()).image.sizeInBytes();
        m_keptOrder.pop_front();
    }
}

std::optional<QSize> ImageLoader::ShownPixels(const Target& target, QSize own)
{
    const auto container = target.container.lock();
    const Stage* stage = container ? container->GetStage() : nullptr;
    if (!stage || !target.options.size || own.isEmpty())
        return std::nullopt;
    const QSizeF box = *target.options.size * stage->DeviceScale();
    // In the picture's own proportions, at least as big as what is shown of it.
    QSizeF shown;
    switch (target.options.stretch)
    {
    case Stretch::Fill:
        shown = QSizeF(own).scaled(box, Qt::KeepAspectRatioByExpanding);
        break;
    case Stretch::Fit:
        shown = QSizeF(own).scaled(box, Qt::KeepAspectRatio);
        break;
    case Stretch::Width:
        shown = QSizeF(own) * (box.width() / own.width());
        break;
    }
    return QSize(static_cast<int>(std::ceil(shown.width())), static_cast<int>(std::ceil(shown.height())));
}

std::optional<QSize> ImageLoader::ShownPixels(const Item& item, QSize own)
{
    std::optional<QSize> all;
    for (const Target& target : item.targets)
    {
        if (target.container.expired())
            continue;
        const std::optional<QSize> shown = ShownPixels(target, own);
        if (!shown)
            return std::nullopt;
        all = all ? all->expandedTo(*shown) : *shown;
    }
    return all;
}

void ImageLoader::Place(Bitmap& bitmap, const Options& options)
{
    bitmap.SetName(options.name);
    bitmap.SetPosition(options.position.x(), options.position.y());
    if (!options.size || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    const QSizeF target = *options.size;
    if (options.stretch == Stretch::Fill)
    {
        bitmap.SetWidth(target.width());
        bitmap.SetHeight(target.height());
        return;
    }
    if (options.stretch == Stretch::Width)
    {
        bitmap.SetScale(target.width() / bitmap.Width());
        return;
    }
    const double scale = std::min(target.width() / bitmap.Width(), target.height() / bitmap.Height());
    const QSizeF shown(bitmap.Width() * scale, bitmap.Height() * scale);
    bitmap.SetScale(scale);
    bitmap.SetPosition(options.position.x() + (target.width() - shown.width()) / 2,
                       options.position.y() + (target.height() - shown.height()) / 2);
}

} // namespace platform
