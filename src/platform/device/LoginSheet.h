#pragma once
// The login sheet of the people service: plainly a local account, it lists the service's people with their pictures
// and takes a typed name instead; it never asks for a password.

#include "platform/device/Sheet.h"
#include "platform/display/Bitmap.h"
#include "platform/motion/Signal.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <map>

namespace platform
{

class LoginSheet : public Owner
{
public:
    struct Person
    {
        QString id;
        QString name;
        QUrl picture;
    };

    static constexpr int NAME_MAX_CHARS = 40;
    // Six rows of two: what a phone's height holds beside the name row. The service lists its seeded people first;
    // anyone further down is reached by typing the name, which is the same person.
    static constexpr int PEOPLE_SHOWN = 12;
    static constexpr int PICTURE_SIDE = 56;

    LoginSheet(QSizeF stageSize, const QList<Person>& people);

    const Sheet::Ptr& View() const { return m_sheet; }
    // A person's picture, once it has come; shown in a circle on that person's row.
    void SetPicture(const QString& personId, const QImage& picture);

    Signal<QString> m_picked;
    Signal<QString> m_typed;
    Signal<> m_cancelled;

private:
    double AddPeople(const QList<Person>& people, double y);
    double AddNameRow(double y);
    void SubmitTypedName();

    Sheet::Ptr m_sheet;
    TextField::Ptr m_nameField;
    std::map<QString, Bitmap::Ptr> m_pictures;
};

} // namespace platform
