#pragma once
// One character or background that the picker has loaded: its animation and the asset it came from.

#include "platform/display/MovieClip.h"

#include <QString>

#include <memory>
#include <vector>

class CharBGSelEntry
{
public:
    using Ptr = std::shared_ptr<CharBGSelEntry>;
    using List = std::vector<Ptr>;
    using ListPtr = std::shared_ptr<List>;

    // The asset's holder clip, "characterholder" or "backgroundholder", with the animation inside it.
    const platform::MovieClip::Ptr& AssetMovieClip() const { return m_mcAssetMovieClip; }
    void SetAssetMovieClip(platform::MovieClip::Ptr clip) { m_mcAssetMovieClip = std::move(clip); }
    // The asset's id as decimal text.
    const QString& AssetName() const { return m_strAssetName; }
    void SetAssetName(const QString& name) { m_strAssetName = name; }
    const QString& AssetStatus() const { return m_strAssetStatus; }
    void SetAssetStatus(const QString& status) { m_strAssetStatus = status; }
    int AssetOrder() const { return m_iAssetOrder; }
    void SetAssetOrder(int order) { m_iAssetOrder = order; }

private:
    platform::MovieClip::Ptr m_mcAssetMovieClip = platform::MovieClip::Create();
    QString m_strAssetName;
    QString m_strAssetStatus;
    int m_iAssetOrder = -1;
};
