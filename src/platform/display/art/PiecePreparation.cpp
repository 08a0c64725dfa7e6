#include "platform/display/art/PiecePreparation.h"

#include "platform/display/DisplayContainer.h"
#include "platform/display/art/FirstClaim.h"

namespace platform
{

namespace
{
constexpr size_t HASH_FACTOR = 31;
} // namespace

// One picture being made, by a reader or by the paint when it gets there first.
struct PiecePreparation::Job : FirstClaim<PiecePicture>
{
    std::shared_ptr<const PieceData> piece;
    QSize size;
    // The piece cache's frame when it was asked for.
    quint64 frame = 0;

    // The picture as the cache keeps it, measured for its copying as well as rasterised.
    PiecePicture Make() const { return PiecePicture::Of(PieceCache::Rasterise(*piece, size)); }
};

size_t PiecePreparation::KeyHash::operator()(const Key& key) const
{
    size_t hash = std::hash<const void*>()(key.piece);
    for (const int part : {key.width, key.height})
        hash = hash * HASH_FACTOR + static_cast<size_t>(part);
    return hash;
}

PiecePreparation& PiecePreparation::Instance()
{
    static PiecePreparation s_instance;
    return s_instance;
}

void PiecePreparation::Prepare(const DisplayObject& root, double deviceScale, const Start& start)
{
    if (root.GetStage())
        PrepareNode(root, deviceScale, start);
}

void PiecePreparation::PrepareNode(const DisplayObject& node, double deviceScale, const Start& start)
{
    // A node kept as one picture paints its pieces into that picture, through a scale of its own.
    if (!node.IsShown() || node.IsMask() || node.CacheAsBitmap())
        return;
    if (const auto* container = node.AsContainer())
    {
        for (const auto& child : container->Children())
            PrepareNode(*child, deviceScale, start);
        return;
    }
    const auto* piece = dynamic_cast<const SvgPiece*>(&node);
    if (!piece || !piece->Data() || piece->Data()->bounds.isEmpty())
        return;
    // As the paint will see it: through the node's placement on the stage and the window's scale. A turned piece
    // is drawn from a picture made at a scale in steps, which the paint works out for itself.
    const QTransform shown = node.StageTransform() * QTransform::fromScale(deviceScale, deviceScale);
    if (shown.m12() != 0 || shown.m21() != 0 || shown.m11() <= 0 || shown.m22() <= 0)
        return;
    const QRectF onStage = node.StageTransform().mapRect(piece->Data()->bounds);
    if (!onStage.intersects(QRectF(QPointF(0, 0), QSizeF(node.GetStage()->Size()))))
        return;
    const double scale = PieceCache::RasterScaleOf(shown);
    if (PieceCache::Instance().Holds(piece->Data(), scale))
        return;
    const QSize size = PieceCache::PictureSize(*piece->Data(), scale);
    const Key key{piece->Data().get(), size.width(), size.height()};
    if (m_jobs.contains(key))
        return;
    auto job = std::make_shared<Job>();
    job->piece = piece->Data();
    job->size = size;
    job->frame = PieceCache::Instance().Frame();
    m_jobs.emplace(key, job);
    start([job] { job->MakeIfFirst([&job] { return job->Make(); }); });
}

std::optional<PiecePicture> PiecePreparation::Take(const PieceData* piece, QSize size)
{
    const auto found = m_jobs.find(Key{piece, size.width(), size.height()});
    if (found == m_jobs.end())
        return {};
    const auto job = found->second;
    m_jobs.erase(found);
    return job->Get([&job] { return job->Make(); });
}

void PiecePreparation::DropUntaken(quint64 frame)
{
    // Asked for before the frame that has just been painted: that frame was the one to show it. A reader busy with
    // one keeps its own share of the job; one not begun finds it claimed and does nothing.
    for (auto it = m_jobs.begin(); it != m_jobs.end();)
    {
        if (it->second->frame < frame)
        {
            it->second->Claim();
            it = m_jobs.erase(it);
        }
        else
            ++it;
    }
}

} // namespace platform
