#pragma once
// The feed sheet: the post as it will appear on the wall, with Post and Cancel. It only shows and asks; what the
// answer leads to belongs to whoever opened it.

#include "platform/device/Sheet.h"
#include "platform/display/Bitmap.h"
#include "platform/motion/Signal.h"

#include <QImage>
#include <QString>

namespace platform
{

class FeedSheet : public Owner
{
public:
    // The fields of a wall post, as the feed takes them.
    struct Post
    {
        QString name;
        QString caption;
        QString message;
        QString description;
        QString link;
        QString picture;
    };

    static constexpr int PICTURE_SIDE = 120;

    // `onOwnWall` says whose wall the post goes to.
    FeedSheet(QSizeF stageSize, const Post& post, bool onOwnWall);

    const Sheet::Ptr& View() const { return m_sheet; }
    void SetPicture(const QImage& picture);

    Signal<> m_post;
    Signal<> m_cancel;

private:
    Sheet::Ptr m_sheet;
    Bitmap::Ptr m_picture;
};

} // namespace platform
