#pragma once
// Pictures of the pieces that a screen about to be painted shows, rasterised ahead on the art readers: the first
// paint of a screen rasterises every piece it shows, one after another on the UI thread, and those pieces are known
// as soon as the screen is built. The paint takes each picture when it comes to that piece: it waits for one being
// made, and makes one itself that no reader has begun.

#include "platform/display/SvgPiece.h"

#include <QImage>

#include <functional>
#include <optional>

#include <unordered_map>

namespace platform
{

class PiecePreparation
{
public:
    static PiecePreparation& Instance();

    // Hands another thread a piece of work.
    using Start = std::function<void(std::function<void()>)>;

    // Starts rasterising, through `start`, every piece under the root that the stage shows and has no picture of,
    // at the size a paint at this device scale will ask for.
    void Prepare(const DisplayObject& root, double deviceScale, const Start& start);
    // The picture prepared for the piece at this size, taken out of the preparation; none when there is none, and
    // the caller rasterises it itself.
    std::optional<PiecePicture> Take(const PieceData* piece, QSize size);
    // The piece cache has painted this frame: what was asked for before it and it did not take is not going to be
    // shown after all, and goes.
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
    void PrepareNode(const DisplayObject& node, double deviceScale, const Start& start);

    // Touched by the UI thread alone: the readers see only their own job.
    std::unordered_map<Key, std::shared_ptr<Job>, KeyHash> m_jobs;
};

} // namespace platform
