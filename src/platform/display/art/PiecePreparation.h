#pragma once
// Pictures of the pieces that a screen about to be painted shows, rasterised ahead on the art readers: the first
// paint of a screen rasterises every piece it shows, one after another on the UI thread, and those pieces are known
// as soon as the screen is built. The paint takes each picture when it comes to that piece: it waits for one being
// made, and makes one itself that no reader has begun.

#include "platform/display/SvgPiece.h"

#include <QImage>

#include <optional>

#include <unordered_map>

class QThreadPool;

namespace platform
{

class PiecePreparation
{
public:
    static PiecePreparation& Instance();

    // Starts rasterising, on these threads, every piece under the root that the stage shows and has no picture of,
    // at the size a paint at this device scale will ask for.
    void Prepare(const DisplayObject& root, double deviceScale, QThreadPool& threads);
    // The picture prepared for the piece at this size, taken out of the preparation; none when there is none, and
    // the caller rasterises it itself.
    std::optional<PiecePicture> Take(const PieceData* piece, QSize size);
    // The piece cache begins this frame: what the frame before it did not take is not going to be shown after all,
    // and goes.
    void DropUntaken(quint64 frame);
    // How many pictures are waiting to be taken.
    int Waiting() const { return static_cast<int>(m_jobs.size()); }

private:
    struct Job;
    struct Key
    {
        const PieceData* piece;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    void PrepareNode(const DisplayObject& node, double deviceScale, QThreadPool& threads);

    // Touched by the UI thread alone: the readers see only their own job.
    std::unordered_map<Key, std::shared_ptr<Job>, KeyHash> m_jobs;
};

} // namespace platform
