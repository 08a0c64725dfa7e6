/*
 * Plays a timeline over the clip's parts, where each track gives one part its presence and motion
 * frame by frame. Frames count from 1, while the values in a track count from 0. ApplyFrame only
 * puts the parts in place; ShowFrame also runs the frame's scripts, and both the jumps and the
 * ticker's Beat go through it. Beats arrive only while the clip is subscribed, which takes both
 * playing and being on the stage.
 */
#include "platform/display/MovieClip.h"

#include "platform/motion/Ticker.h"

#include <algorithm>
#include <functional>

namespace platform
{

MovieClip::~MovieClip()
{
    Unsubscribe();
}

void MovieClip::SetTotalFrames(int frames)
{
    m_totalFrames = std::max(1, frames);
    // Shortening the timeline past the current frame moves to the new last one without running its
    // scripts.
    if (m_currentFrame > m_totalFrames)
        ApplyFrame(m_totalFrames);
}

void MovieClip::AddTrack(Track track)
{
    // A constant track is applied once, below, and then left out of every frame change. The index
    // is taken before the push, so it is the new track's own.
    if (!IsConstant(track))
        m_changingTracks.push_back(m_tracks.size());
    m_tracks.push_back(std::move(track));
    ApplyTrack(m_tracks.back(), static_cast<size_t>(m_currentFrame - 1));
}

bool MovieClip::IsConstant(const Track& track)
{
    // No two neighbours differ; an empty list counts as constant too.
    const auto same = [](const auto& values)
    { return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end(); };
    return same(track.present) && same(track.motion);
}

QString MovieClip::CurrentLabel() const
{
    QString best;
    int bestFrame = 0;
    // The nearest label at or before the current frame: with labels on 1 and 10, frame 7 gives the
    // one on 1.
    for (const auto& [label, frame] : m_labels)
        if (frame <= m_currentFrame && frame > bestFrame)
        {
            best = label;
            bestFrame = frame;
        }
    return best;
}

int MovieClip::FrameOfLabel(const QString& label) const
{
    // 0 is no frame, so a jump to an unknown label does nothing.
    const auto it = m_labels.find(label);
    return it == m_labels.end() ? 0 : it->second;
}

void MovieClip::GotoAndStop(int frame)
{
    // Stopped before the frame's scripts run, so that one of them can call Play and have it last.
    Stop();
    ShowFrame(frame);
}

void MovieClip::GotoAndStop(const QString& label)
{
    if (const int frame = FrameOfLabel(label))
        GotoAndStop(frame);
}

void MovieClip::GotoAndPlay(int frame)
{
    ShowFrame(frame);
    Play();
}

void MovieClip::GotoAndPlay(const QString& label)
{
    if (const int frame = FrameOfLabel(label))
        GotoAndPlay(frame);
}

void MovieClip::Play()
{
    if (m_totalFrames <= 1)
        return;
    m_playing = true;
    if (IsOnStage())
        Subscribe();
}

void MovieClip::Stop()
{
    m_playing = false;
    Unsubscribe();
}

void MovieClip::NextFrame()
{
    GotoAndStop(std::min(m_currentFrame + 1, m_totalFrames));
}

void MovieClip::PrevFrame()
{
    GotoAndStop(std::max(m_currentFrame - 1, 1));
}

void MovieClip::AddFrameScript(int frame, std::function<void()> fn)
{
    m_scripts.emplace(frame, std::move(fn));
}

void MovieClip::ApplyFrame(int frame)
{
    frame = std::clamp(frame, 1, m_totalFrames);
    m_currentFrame = frame;
    const auto index = static_cast<size_t>(frame - 1);
    for (const size_t track : m_changingTracks)
        ApplyTrack(m_tracks[track], index);
}

void MovieClip::ApplyTrack(const Track& track, size_t index)
{
    const auto part = track.part.lock();
    if (!part)
        return;
    // A list shorter than the timeline holds its last value: with 3 values, index 5 reads index 2.
    // An empty list means present, or unmoved.
    const bool present = track.present.empty() || track.present[std::min(index, track.present.size() - 1)];
    const QTransform motion =
        track.motion.empty() ? QTransform() : track.motion[std::min(index, track.motion.size() - 1)];
    part->SetFrameState(present, motion);
}

void MovieClip::ShowFrame(int frame)
{
    ApplyFrame(frame);
    // The clamped number: asking for 12 of 10 runs the scripts of 10.
    frame = m_currentFrame;
    if (m_scripts.empty())
        return;
    // Scripts run from a copy, since one may add others or drop this clip, which ends the run.
    const std::weak_ptr<DisplayObject> self = weak_from_this();
    const auto [from, to] = m_scripts.equal_range(frame);
    std::vector<std::function<void()>> scripts;
    for (auto it = from; it != to; ++it)
        scripts.push_back(it->second);
    for (const auto& fn : scripts)
        if (!self.expired())
            fn();
}

void MovieClip::Beat()
{
    if (!m_playing)
        return;
    int next = m_currentFrame + 1;
    if (next > m_totalFrames)
        next = 1;
    // Stopping comes first here too, so a script on a stop frame can play on.
    const bool stopsHere = m_stops.contains(next);
    if (stopsHere)
        Stop();
    ShowFrame(next);
}

void MovieClip::Subscribe()
{
    if (m_subscription)
        return;
    m_subscription = Ticker::Frames().Subscribe(LifeToken(), [this] { Beat(); });
}

void MovieClip::Unsubscribe()
{
    if (!m_subscription)
        return;
    Ticker::Frames().Unsubscribe(m_subscription);
    m_subscription = 0;
}

void MovieClip::OnAddedToStage()
{
    // Leaving the stage keeps m_playing, so a clip put back resumes from its current frame.
    if (m_playing)
        Subscribe();
    DisplayContainer::OnAddedToStage();
}

void MovieClip::OnRemovedFromStage()
{
    Unsubscribe();
    DisplayContainer::OnRemovedFromStage();
}

} // namespace platform
