#include "core/utilities/CustomLoader.h"

#include "core/entries/AssetEntry.h"
#include "platform/display/art/ArtLoader.h"

#include <QCoreApplication>
#include <QTimer>

void CustomLoader::LoadBytes(const QByteArray& bytes, const platform::Owner& owner, CompletedFn loaded,
                             CompletedFn refused)
{
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [self = shared_from_this(), bytes, owner = owner.LifeToken(), loaded = std::move(loaded),
                        refused = std::move(refused)]
                       {
                           if (owner.expired())
                               return;
                           // Downloaded art is data whoever asks: no scripts, entities or outside references.
                           platform::ArtLoader::Loaded result = platform::ArtLoader::LoadUntrusted(bytes);
                           self->m_content = std::move(result.clip);
                           self->m_strError = std::move(result.error);
                           const CompletedFn& tell = self->m_content ? loaded : refused;
                           if (tell)
                               tell(*self);
                       });
}

void CustomLoader::CopyAssetDetails(const AssetEntry& asset)
{
    m_strUrl = asset.LocalAssetURL();
    m_strAssetStatus = asset.AssetStatus();
    m_iAssetOrder = asset.AssetOrder();
    m_iAssetIndex = asset.AssetIndex();
    m_strAssetType = asset.AssetType();
}
