#pragma once
// The real app against the real server, logged in with the person's friends loaded, on the planning screen of a
// new card for a chosen occasion: its message recorded, its character and background picked.

#include "HomeFixture.h"
#include "QtPrinters.h"

#include "core/entries/MoodEntry.h"
#include "core/entries/SessionData.h"
#include "core/ui/friends/FacebookMultiFriendSelector.h"
#include "core/ui/planning/PlanUI.h"
#include "core/ui/planning/TLODetailsTab.h"
#include "platform/display/Stage.h"

#include <QBuffer>

class PlanFixture : public HomeFixture
{
protected:
    // Occasions of the server's content, by their plans.
    static constexpr int BIRTHDAY = 1;    // tlodetails,sessionname,enddate
    static constexpr int ANNIVERSARY = 2; // tlodetails,sessionname,enddate
    static constexpr int CHRISTMAS = 3;   // sessionname,enddate
    static constexpr int GET_WELL = 4;    // tlodetails,sessionname
    static constexpr int SORRY = 5;       // sessionname

    void SetUp() override
    {
        HomeFixture::SetUp();
        ASSERT_TRUE(WaitUntil([&] { return !Store().FacebookFriendsList()->empty(); }));
    }

    // The experience of a new card ends as the recording screen ends it: a take, a pair, then the planning page.
    void Plan(int eventID, bool withVoice = true)
    {
        Store().SetSelectedEventID(eventID);
        Store().ResetSessionDetailsData();
        Hub().ChangeStateToExperience();
        const auto& card = Store().CurrentSessionData();
        if (withVoice)
        {
            QByteArray bytes(VOICE_BYTES, '\x3f');
            QBuffer take(&bytes);
            take.open(QIODevice::ReadOnly);
            card->SetSoundByteArray(take);
        }
        card->SetCharacterName(QStringLiteral("101"));
        card->SetBackgroundName(QStringLiteral("201"));
        Hub().ShowPlanPage();
        ASSERT_EQ(State(), FSMManager::CREATENEW_STATE);
        ASSERT_TRUE(Screen() && Screen()->IsBuilt());
    }

    // The planning screen built again for a mood of the selected mood's id with these plan criteria, for plans
    // that the content does not ship.
    void Replan(const QString& criteria)
    {
        auto mood = std::make_shared<MoodEntry>();
        mood->FillData({{"id", Store().SelectedMoodEntry()->MoodID()}, {"plancriteria", criteria}});
        Store().SetSelectedMoodEntry(mood);
        Hub().Screens()->ShowPlanUI();
    }

    PlanUI* Screen() const { return Hub().Screens()->Plan(); }
    template <typename T> std::shared_ptr<T> TabOf() const
    {
        return std::dynamic_pointer_cast<T>(Screen()->Tabs()->GetTabByName(T::TAB_NAME));
    }
    QString CurrentTab() const
    {
        const int index = Screen()->CurrentIndex();
        return index < 0 ? QString() : Screen()->Tabs()->ListOfTabs().at(size_t(index))->Name();
    }
    // The shown button of this clip on the hub's own display list (the tabs' bottom buttons lie there).
    platform::DisplayObject::Ptr HubButton(const QString& clipName) const
    {
        for (const auto& child : Hub().Children())
            if (child->Name() == clipName && child->Visible())
                return child;
        return nullptr;
    }
    void TapButton(const QString& clipName)
    {
        const auto button = HubButton(clipName);
        ASSERT_TRUE(button) << clipName.toStdString();
        TapOn(button);
    }
    void TapPart(const platform::DisplayContainer::Ptr& within, const QString& name)
    {
        const auto part = within->FindByName(name);
        ASSERT_TRUE(part) << name.toStdString();
        TapOn(part);
    }
    platform::TextField::Ptr Field(const QString& name) const
    {
        return std::dynamic_pointer_cast<platform::TextField>(Screen()->FindByName(name));
    }
    void TypeInto(const QString& name, const QString& text)
    {
        TapOn(Field(name));
        m_stage->CommitText(text);
    }
    // A notice is hidden by the next tap, anywhere; this one lands on bare background between the bottom buttons.
    void DismissNotice() { Tap(QPointF(320, 1100)); }
    // The friend picker's rows, top down, and its two buttons.
    FacebookMultiFriendSelector& Picker() const { return *TabOf<TLODetailsTab>()->Picker(); }
    void PickFriend(int row)
    {
        TapPart(TabOf<TLODetailsTab>(), QStringLiteral("SelectTLOBtn"));
        TapOn(Picker().Rows().at(size_t(row)));
        TapPart(TabOf<TLODetailsTab>()->Picker(), QStringLiteral("SelectBtn"));
    }
    // Waits for the card-creating answer to take the app to the invite step.
    bool Created()
    {
        return WaitUntil(
            [&]
            {
                Advance(0);
                return State() == FSMManager::INVITE_STATE;
            });
    }

    static constexpr int VOICE_BYTES = 4000;
};
