#pragma once
// The app's own drawn clips, by name: each file is read once, on first use or ahead of it on other threads, and
// every clip made from it shares its pieces of artwork, so that a hundred buttons are rasterised as one.

#include "platform/display/art/ArtTemplate.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <memory>

class QThreadPool;

namespace platform
{

class ArtLibrary
{
public:
    // The clips compiled into the app.
    static ArtLibrary& App();

    // Clips are read from <folder>/<ClipName>.svg.
    explicit ArtLibrary(QString folder);
    // Waits for the reading ahead that has begun; what has not is dropped.
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // A fresh instance of the clip, named by its clip name; none, with a warning, when there is no such clip or
    // it cannot be read.
    MovieClip::Ptr Create(const QString& clipName);
    // The template behind a clip's instances, read on first use.
    ArtTemplate::Ptr Template(const QString& clipName);
    // Starts reading these clips on other threads, in the order given, so that each is ready when first used; one
    // asked for before its reading has begun is read on the spot instead. Needs the application object, for text.
    void ReadAhead(const QStringList& clipNames);
    // Starts rasterising, on the readers, the pictures of the pieces that this part of the stage shows, for its
    // first paint; it goes before the clips still waiting to be read ahead, since the paint is nearer.
    void PrepareToShow(const DisplayObject& root);
    // Drops the clips whose reading has not begun and waits for the readers at work, so that none is left running
    // when what it reads with goes; a clip dropped is read on the spot if it is asked for after all.
    void CancelReadingAhead();

private:
    struct Reading
    {
        ArtTemplate::Ptr art;
        // Why there is none.
        QString warning;
    };
    struct Ahead;

    Reading Read(const QString& clipName) const;
    void LetGoIfDone();

    QString m_folder;
    QHash<QString, ArtTemplate::Ptr> m_templates;
    QHash<QString, std::shared_ptr<Ahead>> m_ahead;
    std::unique_ptr<QThreadPool> m_readers;
    // Clips being read ahead and pictures being made.
    std::atomic<int> m_atWork = 0;
};

} // namespace platform
