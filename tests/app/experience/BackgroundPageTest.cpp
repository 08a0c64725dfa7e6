// Backgrounds side by side on a strip, as the picker and the playback scene show them: the art that a background
// draws past its page does not lie over the page beside it. The server's own drawings bleed past their pages.

#include "ServerProcess.h"
#include "recordamessage/core/utilities/BackgroundPage.h"
#include "recordamessage/core/utilities/HorizontalScrollerForBitmaps.h"

#include "app/ScrollerFixture.h"

#include "platform/display/art/ArtLoader.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace platform;
using recordamessage::BackgroundPage;
using Strip = recordamessage::HorizontalScrollerForBitmaps;

namespace
{
// The party's floor, and a point on it near the page's right edge, where the beach beside it draws its sand past its
// own left edge.
const QColor PARTY_FLOOR(0xE9, 0xA6, 0x64);
constexpr QPointF NEAR_RIGHT_EDGE(310, 900);
constexpr int COLOUR_TOLERANCE = 8;

class BackgroundPageTest : public ScrollerFixture
{
protected:
    static DisplayContainer::Ptr Holder(const char* file)
    {
        const QDir content(ServerProcess::SourceContentDir());
        QFile svg(content.filePath(QString::fromUtf8(file)));
        EXPECT_TRUE(svg.open(QIODevice::ReadOnly)) << file;
        const auto loaded = ArtLoader::LoadUntrusted(svg.readAll());
        EXPECT_TRUE(loaded.clip) << file;
        return loaded.clip ? loaded.clip->FindAs<DisplayContainer>("backgroundholder") : nullptr;
    }
    // The party in view with the beach on the page after it; each kept to its page, or not.
    QColor SeenNearThePartysRightEdge(bool keptToPage)
    {
        const auto holder = DisplayContainer::Create();
        holder->AddChild(Shape::Rect(BackgroundPage::PAGE.x(), BackgroundPage::PAGE.y(), BackgroundPage::PAGE.width(),
                                     BackgroundPage::PAGE.height(), Qt::white));
        holder->SetScale(m_stage->StageWidth() / BackgroundPage::PAGE.width());
        holder->SetPosition(m_stage->StageWidth() / 2, 0);
        m_stage->AddChild(holder);
        const auto strip = std::make_shared<Strip>(holder, Strip::TOP_CENTER);
        holder->AddChild(strip);
        std::vector<DisplayObject::Ptr> pages;
        for (const char* file : {"backgrounds/01-party.svg", "backgrounds/02-beach.svg"})
        {
            const auto background = Holder(file);
            if (!background)
                return {};
            if (keptToPage)
                BackgroundPage::KeepToPage(*background);
            pages.push_back(background);
        }
        strip->LoadScroller(pages);
        const QPoint at = pages.front()->LocalToGlobal(NEAR_RIGHT_EDGE).toPoint();
        const QColor seen = m_stage->RenderImage(1).pixelColor(at);
        holder->RemoveFromParent();
        return seen;
    }
    static bool IsPartyFloor(const QColor& seen)
    {
        return std::abs(seen.red() - PARTY_FLOOR.red()) <= COLOUR_TOLERANCE &&
               std::abs(seen.green() - PARTY_FLOOR.green()) <= COLOUR_TOLERANCE &&
               std::abs(seen.blue() - PARTY_FLOOR.blue()) <= COLOUR_TOLERANCE;
    }
};
} // namespace

TEST_F(BackgroundPageTest, TheNextBackgroundsBleedStaysOffThePageInView)
{
    // Unkept, the beach's sand lies over the party's floor: the drawings do bleed.
    EXPECT_FALSE(IsPartyFloor(SeenNearThePartysRightEdge(false)));
    const QColor kept = SeenNearThePartysRightEdge(true);
    EXPECT_TRUE(IsPartyFloor(kept)) << kept.name().toStdString();
}
