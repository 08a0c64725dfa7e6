#pragma once
// The device's text clipboard: what is put on it replaces what was there, for any program to paste.

#include <QString>

namespace platform
{

class Clipboard
{
public:
    static void SetText(const QString& text);
    static QString Text();
};

} // namespace platform
