// One downloadable asset of the moods: a character, a background or a background's sound, and its file.
#pragma once

#include <QString>

struct Asset
{
    static constexpr int FIRST_CHARACTER_ID = 100;
    static constexpr int FIRST_BACKGROUND_ID = 200;
    static constexpr int FIRST_SOUND_ID = 300;

    int m_id = 0;
    QString m_name;
    QString m_type;
    QString m_status;
    QString m_relativePath; // inside the content folder
    int m_order = 0;
};
