#pragma once
// The app on its offscreen stage with the device's share channels replaced at their seams: the e-mail and SMS
// composers are there and hand their links to the test, WhatsApp's address goes to the test instead of a browser,
// and a finger taps named nodes. A test answers a composer's question as the user would.

#include "ShellFixture.h"

#include "core/VozuRedaruv.h"
#include "core/ui/overlays/NotificationsUI.h"
#include "managers/UtilitiesManager.h"
#include "platform/device/MailComposer.h"
#include "platform/device/SmsComposer.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/WhatsAppContext.h"

#include <QUrlQuery>

class ShareFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        platform::WhatsAppContext::s_availability = [this] { return m_bWhatsAppThere; };
        platform::UrlOpener::Instance().m_handler = [this](const QUrl& url)
        {
            m_webLinks << url;
            return true;
        };
        ShellFixture::SetUp();
        UtilitiesManager& utilities = *UtilitiesManager::GetInstance();
        for (platform::ComposerLink* link : {&utilities.Mail().Link(), &utilities.Sms().Link()})
        {
            link->m_availability = [this] { return m_bComposersThere; };
            link->m_opener = [this](const QUrl& url)
            {
                m_composerLinks << url;
                return true;
            };
        }
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        platform::WhatsAppContext::s_availability = {};
        platform::UrlOpener::Instance().m_handler = {};
    }

    VozuRedaruv& Store() const { return *VozuRedaruv::GetInstance(); }
    platform::DisplayObject::Ptr Find(const QString& name) const { return m_stage->FindByName(name); }
    // Taps the middle of the named node as a finger would: whatever lies on top there takes it.
    void TapNamed(const QString& name)
    {
        const auto node = Find(name);
        ASSERT_TRUE(node) << name.toStdString();
        Tap(node->BoundsIn(nullptr).center());
    }
    // The user's answer on the composer's question.
    void AnswerSent(bool sent) { TapNamed(sent ? QStringLiteral("Yes, sent") : QStringLiteral("No")); }
    bool LoggedEvent(const QString& name) const
    {
        for (const auto& line : Analytics())
            if (line["name"].toString() == name)
                return true;
        return false;
    }
    // The text of the latest notice.
    QString Notice() const
    {
        const auto& bar = Layer().Notifications();
        return bar ? bar->ShownMessage() : QString();
    }

    // A field of the latest link handed to a composer or to WhatsApp.
    static QString Field(const QUrl& link, const QString& name)
    {
        return QUrlQuery(link).queryItemValue(name, QUrl::FullyDecoded);
    }

    bool m_bComposersThere = true;
    bool m_bWhatsAppThere = true;
    QList<QUrl> m_composerLinks;
    QList<QUrl> m_webLinks;
};
