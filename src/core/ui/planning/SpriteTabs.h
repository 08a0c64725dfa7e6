#pragma once
// The display base of every planning tab. A tab builds its content when the planning screen adds it to the
// display; its bottom buttons lie on the hub's own display list, where the overlays can be raised above them, so
// the base places them, shows and hides them with the tab and takes them away when the tab goes.

#include "core/ui/UIBase.h"
#include "core/ui/planning/ITabs.h"
#include "platform/display/TextField.h"

#include <functional>
#include <vector>

class Creating_SessionDetails;

class SpriteTabs : public UIBase, public ITabs
{
public:
    using Ptr = std::shared_ptr<SpriteTabs>;

    // A bottom button is this share of the screen width wide, this far (pixels) from the screen's edges.
    static constexpr double BOTTOM_BUTTON_WIDTH_PERCENT = 38.33;
    static constexpr double BOTTOM_BUTTON_MARGIN = 20;
    // What a completing tab tells the hub about when the card is to be sent.
    inline static const QString SEND_NOW = QStringLiteral("now");
    inline static const QString SEND_TODAY = QStringLiteral("today");
    inline static const QString SEND_LATER = QStringLiteral("later");
    // The zone and the time of day that go with a card's send date unless it is sent later today.
    inline static const QString ZONE_GMT = QStringLiteral("GMT");
    inline static const QString SEND_TIME = QStringLiteral("11:59");

    const QString& Name() const override { return m_strTabName; }
    void SetTabName(const QString& name) { m_strTabName = name; }
    void Init() override;
    void DeInit() override;
    // Whether another tab comes after this one in the plan; the planning screen says so when it lays the tabs
    // out. A tab that both moves on and completes the plan does the one or the other by it.
    bool IsLastInPlan() const { return m_bLastInPlan; }
    void SetLastInPlan(bool last) { m_bLastInPlan = last; }

    // The plan gets today's local date, "GMT" and "11:59": a card to be sent now.
    static void WriteSendNow(Creating_SessionDetails& plan);

protected:
    enum class Corner
    {
        Left,
        Right
    };

    void Build() override {}
    void TearDown() override;

    // A drawn button on the hub's display list, in a bottom corner, hidden until the tab is shown; a click runs
    // `fn`.
    platform::MovieClip::Ptr AddBottomButton(const QString& clipName, Corner corner, std::function<void()> fn);
    // The Back button of every tab: the previous tab, or on the first one the question whether to drop the message.
    void AddBackButton();
    void ShowBottomButtons(bool shown);
    // A field of a tab that is hidden keeps no focus, or the keys typed next would land in it.
    static void ReleaseFocus(const platform::TextField::Ptr& field);

private:
    QString m_strTabName;
    bool m_bLastInPlan = true;
    std::vector<platform::MovieClip::Ptr> m_bottomButtons;
};
