#pragma once
// A container with numbered frames, like pages of a flip book: on each frame its parts are there or not and move
// by the frame's motion. It stops at a frame or plays on from it, 30 frames a second, while it is on the stage.

#include "platform/display/DisplayContainer.h"

#include <functional>
#include <map>
#include <set>

namespace platform
{

class MovieClip : public DisplayContainer
{
public:
    using Ptr = std::shared_ptr<MovieClip>;
    static Ptr Create() { return std::make_shared<MovieClip>(); }
    ~MovieClip() override;

    // What one part does over the frames. An empty list means: on every frame, without motion.
    struct Track
    {
        std::weak_ptr<DisplayObject> part;
        std::vector<bool> present;      // one a frame
        std::vector<QTransform> motion; // one a frame
    };

    void SetTotalFrames(int frames);
    void AddTrack(Track track);
    void SetLabels(std::map<QString, int> labels) { m_labels = std::move(labels); }
    void SetStops(std::set<int> stops) { m_stops = std::move(stops); }

    int TotalFrames() const { return m_totalFrames; }
    int CurrentFrame() const { return m_currentFrame; }
    // The label of the current frame or of the nearest labelled frame before it; empty when none.
    QString CurrentLabel() const;
    int FrameOfLabel(const QString& label) const;
    const std::map<QString, int>& Labels() const { return m_labels; }

    void GotoAndStop(int frame);
    void GotoAndStop(const QString& label);
    void GotoAndPlay(int frame);
    void GotoAndPlay(const QString& label);
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    void NextFrame();
    void PrevFrame();

    // Runs each time the clip arrives on that frame.
    void AddFrameScript(int frame, std::function<void()> fn);

    void OnAddedToStage() override;
    void OnRemovedFromStage() override;

private:
    // Puts the parts as the frame has them; showing a frame also runs its scripts, as arriving there does.
    void ApplyFrame(int frame);
    static void ApplyTrack(const Track& track, size_t index);
    static bool IsConstant(const Track& track);
    void ShowFrame(int frame);
    void Beat();
    void Subscribe();
    void Unsubscribe();

    int m_totalFrames = 1;
    int m_currentFrame = 1;
    bool m_playing = false;
    int m_subscription = 0;
    std::vector<Track> m_tracks;
    // The tracks whose part changes between frames. A track that holds one state throughout is applied once, when
    // added, since only a track sets a part's frame state; a frame change then touches only these.
    std::vector<size_t> m_changingTracks;
    std::map<QString, int> m_labels;
    std::set<int> m_stops;
    std::multimap<int, std::function<void()>> m_scripts;
};

} // namespace platform
