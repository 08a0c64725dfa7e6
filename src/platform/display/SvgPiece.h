#pragma once
// A still piece of drawn artwork. It is rasterised once for each scale it is shown at, on first sight, into a
// bounded cache that every instance of the piece shares; moving it only redraws the picture.

#include "platform/display/DisplayObject.h"
#include "platform/display/PiecePicture.h"
#include "platform/display/Stage.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

namespace platform
{

// How many nodes show a piece. A copy of the piece is shown by none yet.
class PieceHolders
{
public:
    PieceHolders() = default;
    PieceHolders(const PieceHolders&) {}
    PieceHolders& operator=(const PieceHolders&) { return *this; }
    void Add() const { ++m_count; }
    // Whether that was the last one.
    bool Remove() const { return --m_count == 0; }
    bool None() const { return m_count == 0; }

private:
    // Nodes may be made and dropped on the art readers' threads.
    mutable std::atomic<int> m_count = 0;
};

// The artwork itself: a standalone SVG document whose view box is the piece's own rectangle.
struct PieceData
{
    QByteArray svg;
    QRectF bounds;
    PieceHolders holders;
};

// The pictures of the pieces lately shown, least lately shown first out. Its budget is a few screens' worth, so that
// the screens just left stay quick to come back to while the cache does not grow with every screen visited. What the
// frame being painted, or the one before it, showed is never given up, whatever the budget: a scene that shows more
// than the budget (a strip of backgrounds sliding, a character's turned arm) would otherwise rasterise its own
// pieces again on every frame. A piece that no node shows any more, one of a screen that has gone, gives its
// pictures up at the next frame: the art library keeps every piece it has read, so without this the pictures of the
// screens left behind (the login screen's backdrop, the overlays of the start) stayed until the budget pushed them
// out, a few screens' worth of memory for pictures nobody would show until that screen came again.
class PieceCache
{
public:
    // A few screens of the default stage at one byte-quad a pixel, until the window sets its own.
    static constexpr int SCREENS_KEPT = 8;
    static constexpr qint64 DEFAULT_BUDGET =
        SCREENS_KEPT * qint64(Stage::ART_SIZE.width()) * Stage::ART_SIZE.height() * 4;
    static PieceCache& Instance();
    // The piece drawn at this scale (device pixels per unit), from the cache or freshly rasterised.
    PiecePicture Get(const std::shared_ptr<const PieceData>& piece, double scale);
    // Whether the cache holds the upright picture of the piece for this scale.
    bool Holds(const std::shared_ptr<const PieceData>& piece, double scale) const;
    // The scale a piece is rasterised at under this transform, the size of its picture at a scale, and the picture.
    static double RasterScaleOf(const QTransform& t);
    static QSize PictureSize(const PieceData& piece, double scale);
    static QImage Rasterise(const PieceData& piece, QSize size);
    quint64 Frame() const { return m_frame; }
    // The piece as a turned, mirrored or unevenly scaled painter shows it, by the transform's linear part: a
    // picture of what it covers on the screen, whose top left lies at `topLeft` from where the piece's origin is
    // shown. Turnings are kept in steps small enough not to show, so that an arm swinging through its loop is
    // drawn turned once for each step and copied from then on: drawing pictures turned, frame after frame, was most
    // of the cost of any scene of moving characters. A turning is kept from the first frame that shows it, whatever
    // its size: clips advance at half the rate frames are shown, so every pose is shown at least twice, and one turned
    // draw with two copies costs less than two turned draws.
    PiecePicture GetTurned(const std::shared_ptr<const PieceData>& piece, const QTransform& linear, QPointF& topLeft);
    void SetBudget(qint64 bytes);
    // A frame is about to be painted: what the frames before the last one showed, and this one does not, may go.
    void BeginFrame();
    // The frame has been painted: pictures made ahead for it that it did not show are not going to be shown.
    void EndFrame();
    // The budget for a screen of this many device pixels.
    void FitToScreen(QSize devicePixels);
    qint64 Bytes() const { return m_bytes; }
    int Rasterisations() const { return m_rasterisations; }
    // How many turned pictures have been made from upright ones.
    int Turnings() const { return m_turnings; }
    void Clear();
    // A node that showed the piece has gone and it was the last: its pictures may go once this frame is painted.
    void NoteUnheld() { m_unheld = true; }

private:
    struct Key
    {
        const PieceData* piece;
        int bucket;
        // The turning, in steps: all 0 for the upright picture.
        int turn11 = 0, turn12 = 0, turn21 = 0, turn22 = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    struct Entry
    {
        std::weak_ptr<const PieceData> owner;
        PiecePicture picture;
        std::list<Key>::iterator lru;
        QPointF topLeft;
        quint64 shownInFrame = 0;
    };
    // The entry for the key if it holds this piece's picture; a stale entry of a piece that is gone is dropped.
    const Entry* Find(const Key& key, const std::shared_ptr<const PieceData>& piece);
    // Whether the least lately shown picture of the list may go.
    bool MayGive(const std::list<Key>& lru) const;
    void Keep(const Key& key, const std::shared_ptr<const PieceData>& piece, const PiecePicture& picture,
              QPointF topLeft);
    // The step of this scale. The pieces of a frame come in runs of one scale (the parts of a character, instance
    // after instance), so the last one is kept: its logarithm, and rounding through the maths library, were a fifth
    // of the cost of looking a piece up.
    int Bucket(double scale);
    static bool IsTurned(const Key& key) { return key.turn11 || key.turn12 || key.turn21 || key.turn22; }
    std::list<Key>& LruOf(const Key& key) { return IsTurned(key) ? m_turnedLru : m_lru; }
    void Evict();
    void GiveUpUnheld();
    // Looked up for every piece of every frame: by hash rather than down a tree of keys.
    std::unordered_map<Key, Entry, KeyHash> m_entries;
    std::list<Key> m_lru;
    // Turned pictures give way first when room is needed: one is made again from its upright picture by a single
    // turned draw, while an upright one costs a rasterisation of its drawing.
    std::list<Key> m_turnedLru;
    qint64 m_bytes = 0;
    qint64 m_budget = DEFAULT_BUDGET;
    int m_rasterisations = 0;
    int m_turnings = 0;
    quint64 m_frame = 0;
    std::atomic<bool> m_unheld = false;
    double m_lastScale = 0;
    int m_lastBucket = 0;
};

class SvgPiece : public DisplayObject
{
public:
    using Ptr = std::shared_ptr<SvgPiece>;
    explicit SvgPiece(std::shared_ptr<const PieceData> data);
    ~SvgPiece() override;
    static Ptr Create(std::shared_ptr<const PieceData> data) { return std::make_shared<SvgPiece>(std::move(data)); }

    const std::shared_ptr<const PieceData>& Data() const { return m_data; }
    QRectF ContentBounds() const override { return m_data ? m_data->bounds : QRectF(); }
    void PaintContent(QPainter& painter, const PaintContext& context) const override;
    bool PaintThrough(QPainter& painter, const PaintContext& context, const QTransform& device) const override;
    QRect OpaqueArea(const QTransform& device, double opacity) const override;
    bool MayBeOpaque() const override { return m_shownOpaque; }

private:
    struct UprightCopy
    {
        PiecePicture picture;
        // The device pixel where the whole picture's top left goes.
        QPoint at;
    };
    // The picture copied where `device` shows the piece upright at the size of one, and where; none when turned.
    std::optional<UprightCopy> UprightCopyThrough(const QTransform& device) const;
    // Copies the piece's picture, upright or turned as `device` shows it, to the whole device pixel where it lies.
    void CopyThrough(QPainter& painter, const QTransform& device, const QRegion* shows) const;

    std::shared_ptr<const PieceData> m_data;
    // Whether the picture last copied was opaque to its edges, a backdrop: a stage that met one looks for what it
    // covers.
    mutable bool m_shownOpaque = false;
};

} // namespace platform
