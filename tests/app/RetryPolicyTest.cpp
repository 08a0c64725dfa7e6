#include "core/utilities/RetryPolicy.h"

#include "platform/motion/Scheduler.h"

#include <gtest/gtest.h>

namespace
{
// A request manager in miniature: requests fail or succeed as the test says, and the dialogs are recorded.
class RetryPolicyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock = std::make_shared<platform::ManualClock>();
        platform::Scheduler::Instance().UseClock(m_clock);
    }
    // Time moves on, so that tickers and tweens left by what is gone notice and stop.
    void TearDown() override { m_clock->Advance(10000); }

    RetryPolicy::Request Make(const QString& name)
    {
        return {name, [this, name] {
                    m_sent << name;
                    m_policy.Sent(Make(name));
                }};
    }
    void Send(const QString& name) { Make(name).send(); }
    void Fail(const QString& name) { m_policy.CheckForProblem(Make(name)); }

    std::shared_ptr<platform::ManualClock> m_clock;
    bool m_online = true;
    QStringList m_sent;
    QStringList m_dialogs;
    int m_removed = 0;
    RetryPolicy m_policy{{[this] { return m_online; },
                          [this](const QString&, const QString& message) { m_dialogs << message; },
                          [this] { ++m_removed; }}};
};
} // namespace

TEST_F(RetryPolicyTest, FourResendsThenTheServersDialogAndRetryStartsAfresh)
{
    Send("register");
    for (int i = 0; i < 5; ++i)
        Fail("register");
    EXPECT_EQ(m_sent.size(), 5); // the first send and four re-sends
    ASSERT_EQ(m_dialogs, QStringList{RetryPolicy::PROBLEM_CONNECTING_TO_SERVERS});

    m_policy.Retry();
    EXPECT_EQ(m_sent.size(), 6);
    EXPECT_EQ(m_policy.NumOfTimesRetried(), 0);
    EXPECT_TRUE(m_policy.PHPFailedCallback().IsEmpty());
}

TEST_F(RetryPolicyTest, TheBudgetIsSharedByAllRequests)
{
    Send("register");
    Fail("register");
    Fail("register");
    Send("getmooddetails");
    for (int i = 0; i < 3; ++i)
        Fail("getmooddetails");
    // Two re-sends were left for the second request; its third failure opens the dialog.
    EXPECT_EQ(m_sent.count("getmooddetails"), 3);
    EXPECT_EQ(m_dialogs.size(), 1);
}

TEST_F(RetryPolicyTest, OfflineShowsTheInternetDialogAtOnceWithoutCounting)
{
    m_online = false;
    Send("createsession");
    Fail("createsession");
    EXPECT_EQ(m_dialogs, QStringList{RetryPolicy::PROBLEM_CONNECTING_TO_INTERNET});
    EXPECT_EQ(m_policy.NumOfTimesRetried(), 0);
    EXPECT_EQ(m_sent.size(), 1);
}

TEST_F(RetryPolicyTest, ThePollFindsTheDeviceOfflineWithinTwoSecondsAndStops)
{
    Send("createsession");
    m_clock->Advance(1999);
    m_online = false;
    EXPECT_TRUE(m_dialogs.isEmpty());
    m_clock->Advance(1);
    EXPECT_EQ(m_dialogs, QStringList{RetryPolicy::PROBLEM_CONNECTING_TO_INTERNET});
    EXPECT_FALSE(m_policy.IsPolling());
    m_clock->Advance(10000);
    EXPECT_EQ(m_dialogs.size(), 1);
}

TEST_F(RetryPolicyTest, ASuccessNeverLeavesItselfToBeSentAgainByRetry)
{
    m_online = false;
    Send("createsession");
    m_clock->Advance(2000); // the poll's dialog
    m_online = true;
    m_policy.Succeeded("createsession");
    m_policy.Retry();
    EXPECT_EQ(m_sent.count("createsession"), 1);
}

TEST_F(RetryPolicyTest, RetrySendsTheRequestWhoseFailureOpenedTheDialog)
{
    m_online = false;
    Send("validatecode");
    Fail("validatecode");
    // Another request goes out while the dialog is open; Retry still belongs to the failed one.
    Send("registeruserfriends");
    m_online = true;
    m_policy.Retry();
    EXPECT_EQ(m_sent.last(), "validatecode");

    // And a failed request that then gets through closes its dialog and leaves nothing to retry.
    m_online = false;
    Send("sessions");
    Fail("sessions");
    m_policy.Succeeded("sessions");
    EXPECT_EQ(m_removed, 1);
    EXPECT_TRUE(m_policy.PHPFailedCallback().IsEmpty());
}

TEST_F(RetryPolicyTest, ASuccessLeavesTheCountAlone)
{
    Send("register");
    Fail("register");
    m_policy.Succeeded("register");
    EXPECT_EQ(m_policy.NumOfTimesRetried(), 1);
}
