#pragma once
// The side menu: a panel a little over half the screen wide with the user's name and picture, the actions Home,
// My Rorir (with a badge of changed cards), Enter code, Share, Privacy, Contact us and Log out, and the app's
// version. It lies in the first pane of the document object's strip, which slides it in and out; it only shows
// its rows and hands each action to the document object.

#include "core/ui/UIBase.h"
#include "core/utilities/VerticalScrollerWithDefaultThrowProps.h"

#include <QImage>

#include <map>

class AnalyticsManager;
class Mothership;

class MaaPanelUI : public UIBase
{
public:
    using Ptr = std::shared_ptr<MaaPanelUI>;

    // The border strip and the body beside it, as shares of the screen width.
    static constexpr double BORDER_WIDTH_RATIO = 0.0078;
    static constexpr double BODY_WIDTH_RATIO = 0.546875;

    // The user row (the local user's name and picture) and the version row.
    void UpdateMaaPanelUI();
    // The badge of the card-list row shows the count; -1 hides it.
    void ChangeMyDashboardCardsCount(double count);

    const VerticalScrollerWithDefaultThrowProps::Ptr& List() const { return m_list; }
    // The rows as drawn items, top to bottom, for whoever needs to find one on the screen.
    const platform::MovieClip::Ptr& UserRow() const { return m_itemUserName; }
    const platform::MovieClip::Ptr& MyCardsRow() const { return m_itemMyCardsBtn; }
    const platform::MovieClip::Ptr& VersionRow() const { return m_itemUpdateBtn; }
    platform::MovieClip::Ptr Row(const QString& clipName) const;

protected:
    void Build() override;

private:
    // A drawn row, as wide as the body, appended to the list.
    platform::MovieClip::Ptr AddRow(const QString& clipName);
    // An action row: the pressed look while held, and on a release over it the row's analytics, then its command.
    using Analytics = void (AnalyticsManager::*)();
    using Command = void (Mothership::*)();
    platform::MovieClip::Ptr AddActionRow(const QString& clipName, Analytics analytics, Command command);
    void ShowUserPicture(const QImage& picture);

    platform::MovieClip::Ptr m_maaPanelMC;
    VerticalScrollerWithDefaultThrowProps::Ptr m_list;
    platform::MovieClip::Ptr m_itemUserName;
    platform::MovieClip::Ptr m_itemHomeBtn;
    platform::MovieClip::Ptr m_itemMyCardsBtn;
    platform::MovieClip::Ptr m_itemCodeBtn;
    platform::MovieClip::Ptr m_itemShareBtn;
    platform::MovieClip::Ptr m_itemPrivacyBtn;
    platform::MovieClip::Ptr m_itemContactUsBtn;
    platform::MovieClip::Ptr m_itemLogOutBtn;
    platform::MovieClip::Ptr m_itemUpdateBtn;
    std::map<QString, platform::MovieClip::Ptr> m_rowsByName;
    double m_bodyWidth = 0;
};
