/*
 * Runs the share wrapper without a device by replacing two platform hooks: one says whether the
 * extension is there, the other receives each link and answers whether it was taken. That answer
 * decides which event the wrapper reports.
 */
#include "whatsappshareane/WhatsAppShareExtension.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/WhatsAppContext.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using whatsappshareane::WhatsAppShareEvents;
using whatsappshareane::WhatsAppShareExtension;

namespace
{
class WhatsAppShareExtensionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::WhatsAppContext::s_availability = [this] { return m_bThere; };
        platform::UrlOpener::Instance().m_handler = [this](const QUrl& url)
        {
            m_links << url;
            return m_bTaken;
        };
    }
    // Both hooks outlive the fixture and capture it, so they must be emptied before it is
    // destroyed.
    void TearDown() override
    {
        platform::WhatsAppContext::s_availability = {};
        platform::UrlOpener::Instance().m_handler = {};
    }

    bool m_bThere = true;
    bool m_bTaken = true;
    QList<QUrl> m_links;
    platform::Owner m_owner;
};
} // namespace

TEST_F(WhatsAppShareExtensionTest, TheTextGoesToWhatsAppsAddressAndEachOutcomeComesBackAsAnEvent)
{
    QString error;
    auto share = WhatsAppShareExtension::Create(&error);
    ASSERT_TRUE(share);
    QStringList events;
    share->m_onStatus.Connect(m_owner, [&events](const WhatsAppShareEvents& e) { events << e.type; });
    share->initme();
    // Initialising alone must not open a link.
    EXPECT_TRUE(m_links.isEmpty());
    // Unencoded, "&" would end the text parameter and "#" would start the fragment; the whole text
    // must come back from the query.
    share->shareOnWhatsApp(QStringLiteral("Hi & bye #1"));
    // A refused link still reaches the handler, so two links are counted, but the second event is
    // the failure.
    m_bTaken = false;
    share->shareOnWhatsApp(QStringLiteral("Again"));
    ASSERT_EQ(m_links.size(), 2);
    EXPECT_EQ(m_links[0].scheme(), "https");
    EXPECT_EQ(m_links[0].host(), "wa.me");
    EXPECT_EQ(QUrlQuery(m_links[0]).queryItemValue("text", QUrl::FullyDecoded), "Hi & bye #1");
    EXPECT_EQ(events, (QStringList{WhatsAppShareEvents::OnCompleteShare, platform::WhatsAppContext::FAIL_SHARE}));
}

TEST_F(WhatsAppShareExtensionTest, WithoutTheExtensionOnTheDeviceThereIsNoWrapperAndTheReasonIsGiven)
{
    m_bThere = false;
    QString error;
    EXPECT_FALSE(WhatsAppShareExtension::Create(&error));
    EXPECT_EQ(error, WhatsAppShareExtension::NOT_SUPPORTED);
}
