// The friend picker: marks up to its limit, the lowest marked row making way when full; Select hands over the
// marked friends, Cancel drops the marks made since the picker was shown; a drag marks nothing.

#include "ShellFixture.h"

#include "core/VozuRedaruv.h"
#include "core/ui/friends/FacebookMultiFriendSelector.h"
#include "core/ui/friends/MFSEvent.h"
#include "platform/display/Stage.h"

// Puts five friends in the store and a picker on the hub, and records what the picker's events
// carry. Each test calls Build first, with the limit it needs.
class FriendPicker : public ShellFixture
{
protected:
    // The friends are stored before the picker is made, and the listeners are in place before it
    // is shown. Showing comes last because the marks that Cancel returns to are those held at that
    // moment.
    void Build(int limit)
    {
        auto friends = std::make_shared<FacebookEntry::List>();
        for (const char* name : {"Ada", "Ben", "Cleo", "Dev", "Eve"})
        {
            auto person = std::make_shared<FacebookEntry>();
            person->FillData({{"id", QString::fromUtf8(name).toLower()}, {"first_name", name}, {"last_name", "Lee"}});
            friends->push_back(person);
        }
        VozuRedaruv::GetInstance()->SetFacebookFriendsList(friends);
        m_picker = std::make_shared<FacebookMultiFriendSelector>();
        Hub().AddChild(m_picker);
        m_picker->SetPosition(0, Hub().GetHeaderHeight());
        m_picker->SetTotalSelectionsAllowed(limit);
        for (const QString& type : {MFSEvent::SELECTED, MFSEvent::CANCELLED})
            m_picker->AddListener(type, m_owner,
                                  [this](platform::Event& e)
                                  {
                                      m_events << e.type;
                                      // Cleared at each event, so the names are those of the
                                      // latest event only, while m_events keeps them all in order.
                                      m_chosen.clear();
                                      for (const auto& person : MFSEvent::FriendsSelected(e))
                                          m_chosen << person->FirstName();
                                      // Read inside the listener because the picker is hidden
                                      // after both buttons; only here can the order of telling and
                                      // hiding be seen.
                                      m_bShownWhenTold = m_picker->Visiblity();
                                  });
        m_picker->SetVisiblity(true);
    }
    void TapRow(int row) { TapOn(m_picker->Rows().at(size_t(row))); }
    void TapButton(const QString& name) { TapOn(m_picker->FindByName(name)); }
    // The rows that show their marked frame.
    QStringList Marked() const
    {
        // Row i stands for friend i of the stored list, so the names come out in list order, not
        // in the order of the taps.
        QStringList marked;
        for (size_t i = 0; i < m_picker->Rows().size(); ++i)
            if (m_picker->Rows().at(i)->CurrentFrame() == FacebookMultiFriendSelector::ROW_SELECTED_FRAME)
                marked << VozuRedaruv::GetInstance()->FacebookFriendsList()->at(i)->FirstName();
        return marked;
    }

    platform::Owner m_owner;
    std::shared_ptr<FacebookMultiFriendSelector> m_picker;
    QStringList m_events;
    QStringList m_chosen;
    bool m_bShownWhenTold = false;
};

TEST_F(FriendPicker, WithALimitOfOneATapMarksUnmarksAndMovesTheMark)
{
    Build(1);
    EXPECT_EQ(m_picker->CounterText(), "0/1");
    TapRow(0);
    EXPECT_EQ(Marked(), QStringList{"Ada"});
    EXPECT_EQ(m_picker->CounterText(), "1/1");
    TapRow(0);
    EXPECT_EQ(Marked(), QStringList{});
    EXPECT_EQ(m_picker->CounterText(), "0/1");
    // Ada is marked again so that the limit is reached when Cleo is tapped; the mark then moves
    // instead of the tap being refused.
    TapRow(0);
    TapRow(2);
    EXPECT_EQ(Marked(), QStringList{"Cleo"});
    EXPECT_EQ(m_picker->CounterText(), "1/1");
}

TEST_F(FriendPicker, WhenFullTheLowestMarkedRowMakesWay)
{
    Build(3);
    TapRow(1);
    TapRow(3);
    // Ada is marked last but sits in the lowest row. When Eve's tap exceeds the limit of three,
    // Ada goes; dropping the oldest mark would have taken Ben instead.
    TapRow(0);
    TapRow(4);
    EXPECT_EQ(Marked(), (QStringList{"Ben", "Dev", "Eve"}));
    TapButton(QStringLiteral("SelectBtn"));
    EXPECT_EQ(m_events, QStringList{MFSEvent::SELECTED});
    EXPECT_EQ(m_chosen, (QStringList{"Ben", "Dev", "Eve"}));
    // Select tells before it hides.
    EXPECT_TRUE(m_bShownWhenTold);
    EXPECT_FALSE(m_picker->Visiblity());
}

TEST_F(FriendPicker, CancelDropsTheMarksSinceTheLastSelect)
{
    Build(1);
    // Ben is confirmed by Select. After the picker is shown again, Dev's tap takes the only mark,
    // and Cancel must bring Ben back.
    TapRow(1);
    TapButton(QStringLiteral("SelectBtn"));
    m_picker->SetVisiblity(true);
    TapRow(3);
    TapButton(QStringLiteral("CancelBtn"));
    EXPECT_EQ(m_events.last(), MFSEvent::CANCELLED);
    EXPECT_TRUE(m_chosen.isEmpty());
    // Cancel hides before it tells.
    EXPECT_FALSE(m_bShownWhenTold);
    // The restored mark is checked on a picker that is shown again, as the user would next see it.
    m_picker->SetVisiblity(true);
    EXPECT_EQ(Marked(), QStringList{"Ben"});
    EXPECT_EQ(m_picker->CounterText(), "1/1");
}

TEST_F(FriendPicker, SelectWithNothingMarkedHandsOverNoFriends)
{
    Build(1);
    // An empty choice is still reported as SELECTED, so a listener must be ready for an empty
    // list.
    TapButton(QStringLiteral("SelectBtn"));
    EXPECT_EQ(m_events, QStringList{MFSEvent::SELECTED});
    EXPECT_TRUE(m_chosen.isEmpty());
}

TEST_F(FriendPicker, ADragOverTheRowsMarksNothing)
{
    Build(1);
    const QPointF start = m_picker->Rows().at(1)->BoundsIn(nullptr).center();
    m_stage->PointerPress(start);
    // Each point is measured from the start, not from the last one: the steps reach 15, 30 and so
    // on up to 90 pixels upwards, where the pointer is then released.
    for (int step = 1; step <= 6; ++step)
    {
        Advance(16);
        m_stage->PointerMove(start + QPointF(0, -15.0 * step));
    }
    m_stage->PointerRelease(start + QPointF(0, -90));
    EXPECT_EQ(Marked(), QStringList{});
    // Leaves time for any movement after the drag to end, so that the next tap is a plain one and
    // shows that marking still works.
    Advance(5000);
    TapRow(1);
    EXPECT_EQ(Marked(), QStringList{"Ben"});
}
