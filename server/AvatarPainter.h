// Draws a person's profile picture: a friendly round face on a warm backdrop, the same for the same person.
#pragma once

#include "Person.h"

#include <QImage>
#include <QSize>

class AvatarPainter
{
public:
    static QImage Paint(const Person& person, const QSize& size);
};
