#pragma once
// Turns the bytes of a cached asset file into a displayable animation on a later turn of the event loop, always as
// data, and carries the asset's details along so that the completion handler knows where the animation belongs.

#include "platform/display/MovieClip.h"
#include "platform/motion/Owner.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class AssetEntry;

class CustomLoader : public std::enable_shared_from_this<CustomLoader>
{
public:
    using Ptr = std::shared_ptr<CustomLoader>;
    using CompletedFn = std::function<void(CustomLoader& loader)>;

    // Each load takes a new loader.
    static Ptr Create() { return Ptr(new CustomLoader()); }

    // Starts the load. The loader keeps itself until it has told one of the two, and tells neither once the owner
    // has gone. A file that breaks the rules for downloaded art is refused: Content stays empty and Error says why.
    void LoadBytes(const QByteArray& bytes, const platform::Owner& owner, CompletedFn loaded, CompletedFn refused);

    const platform::MovieClip::Ptr& Content() const { return m_content; }
    const QString& Error() const { return m_strError; }

    // The asset's local address.
    const QString& Url() const { return m_strUrl; }
    void SetUrl(const QString& url) { m_strUrl = url; }
    const QString& AssetStatus() const { return m_strAssetStatus; }
    void SetAssetStatus(const QString& status) { m_strAssetStatus = status; }
    int AssetOrder() const { return m_iAssetOrder; }
    void SetAssetOrder(int order) { m_iAssetOrder = order; }
    int AssetIndex() const { return m_iAssetIndex; }
    void SetAssetIndex(int index) { m_iAssetIndex = index; }
    const QString& AssetType() const { return m_strAssetType; }
    void SetAssetType(const QString& type) { m_strAssetType = type; }
    // All five from the asset record.
    void CopyAssetDetails(const AssetEntry& asset);

private:
    CustomLoader() = default;

    platform::MovieClip::Ptr m_content;
    QString m_strError;
    QString m_strUrl;
    QString m_strAssetStatus;
    int m_iAssetOrder = -1;
    int m_iAssetIndex = -1;
    QString m_strAssetType;
};
