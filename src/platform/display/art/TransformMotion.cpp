/*
 * Parses an animateTransform element into key times and number lists, then works out the transform
 * for a given frame. Read checks and fills in everything the sampling relies on: at least one
 * value, one rising key time for each, and a duration above 0. At turns a frame into progress
 * within one round, ValueAt finds the two values around that progress and mixes them number by
 * number, and Make builds the matrix. Mixing the numbers rather than matrices lets a rotation
 * sweep through its angles.
 */
#include "platform/display/art/TransformMotion.h"

#include "platform/display/art/SvgTransform.h"

#include <cmath>
#include <limits>

namespace platform
{

namespace
{
constexpr double MS_PER_SECOND = 1000;
constexpr size_t PAIR_PARTS = 2;   // translate tx ty, scale sx sy
constexpr size_t ROTATE_PARTS = 3; // rotate angle cx cy

// "2s", "1.5s", "400ms" or a bare number of seconds; none for anything else.
std::optional<double> ReadSeconds(QString text)
{
    text = text.trimmed();
    double unit = 1;
    // Tested before "s", because "400ms" ends in both; it gives 400 / 1000 = 0.4.
    if (text.endsWith(QStringLiteral("ms")))
    {
        unit = 1 / MS_PER_SECOND;
        text.chop(2);
    }
    else if (text.endsWith(u's'))
        text.chop(1);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value * unit;
}

double Mix(double a, double b, double t)
{
    return a + (b - a) * t;
}
} // namespace

std::optional<TransformMotion> TransformMotion::Read(const SvgElement& element, QString& error)
{
    // The kind is read first because it decides how many numbers each value needs.
    TransformMotion motion;
    const QString type = element.Attribute(u"type");
    if (type == QStringLiteral("translate"))
        motion.m_kind = Kind::Translate;
    else if (type == QStringLiteral("rotate"))
        motion.m_kind = Kind::Rotate;
    else if (type == QStringLiteral("scale"))
        motion.m_kind = Kind::Scale;
    else
    {
        error = QStringLiteral("animateTransform type \"%1\" is not translate, rotate or scale").arg(type);
        return std::nullopt;
    }

    for (const QString& value : element.Attribute(u"values").split(u';', Qt::SkipEmptyParts))
    {
        auto numbers = svg::ReadNumbers(value);
        if (numbers.empty())
            continue;
        // Filled out as SVG does, so that every value has the same parts to interpolate.
        const size_t given = numbers.size();
        // A translate of "5" becomes 5, 0 and a rotate of "30" becomes 30, 0, 0, a turn about the
        // origin. Surplus numbers are cut off. A lone scale number is then copied to the second
        // axis, since 0 would flatten the part.
        numbers.resize(motion.m_kind == Kind::Rotate ? ROTATE_PARTS : PAIR_PARTS, 0);
        if (motion.m_kind == Kind::Scale && given == 1)
            numbers[1] = numbers[0];
        motion.m_values.push_back(std::move(numbers));
    }
    if (motion.m_values.empty())
    {
        error = QStringLiteral("animateTransform has no values");
        return std::nullopt;
    }

    if (element.HasAttribute(u"keyTimes"))
    {
        for (const QString& time : element.Attribute(u"keyTimes").split(u';', Qt::SkipEmptyParts))
            motion.m_keyTimes.push_back(time.trimmed().toDouble());
        // The sizes are compared first: as there is at least one value, equal sizes mean that
        // front() exists. The last key time may be below 1; ValueAt then holds the last value for
        // the rest of the round.
        bool ordered = motion.m_keyTimes.size() == motion.m_values.size() && motion.m_keyTimes.front() == 0;
        for (size_t i = 1; ordered && i < motion.m_keyTimes.size(); ++i)
            ordered = motion.m_keyTimes[i] >= motion.m_keyTimes[i - 1] && motion.m_keyTimes[i] <= 1;
        if (!ordered)
        {
            error = QStringLiteral("animateTransform keyTimes must rise from 0, one for each value");
            return std::nullopt;
        }
    }
    else
    {
        const size_t count = motion.m_values.size();
        // Spread evenly: three values get 0, 0.5 and 1. A single value gets 0, which avoids
        // dividing by zero.
        for (size_t i = 0; i < count; ++i)
            motion.m_keyTimes.push_back(count == 1 ? 0 : static_cast<double>(i) / static_cast<double>(count - 1));
    }

    const auto seconds = ReadSeconds(element.Attribute(u"dur"));
    if (!seconds || *seconds <= 0 || *seconds > MAX_SECONDS)
    {
        error = QStringLiteral("animateTransform dur must be a time above 0 and up to %1 s").arg(MAX_SECONDS);
        return std::nullopt;
    }
    // Set before repeatCount is read, as the limit there applies to duration times repeats.
    motion.m_seconds = *seconds;

    const QString repeat = element.Attribute(u"repeatCount").trimmed();
    if (repeat == QStringLiteral("indefinite"))
        motion.m_repeats = std::numeric_limits<double>::infinity();
    else if (!repeat.isEmpty())
    {
        bool ok = false;
        motion.m_repeats = repeat.toDouble(&ok);
        if (!ok || motion.m_repeats <= 0 || motion.m_repeats * motion.m_seconds > MAX_SECONDS)
        {
            error = QStringLiteral("animateTransform repeatCount must be above 0 and last up to %1 s").arg(MAX_SECONDS);
            return std::nullopt;
        }
    }
    motion.m_adds = element.Attribute(u"additive") == QStringLiteral("sum");
    return motion;
}

int TransformMotion::Frames() const
{
    // An endless motion counts one round, which the caller can loop. Two repeats of 1.5 s make 90
    // frames.
    const double seconds = std::isinf(m_repeats) ? m_seconds : m_seconds * m_repeats;
    return std::max(1, static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND)));
}

QTransform TransformMotion::At(int frame) const
{
    const double time = (frame - 1) / FRAMES_PER_SECOND;
    // Infinite for an endless motion, so the branch below is not taken and the time keeps wrapping
    // round.
    const double end = m_seconds * m_repeats;
    if (time >= end)
    {
        // Past its repeats it holds where it ended.
        const double rest = std::fmod(end, m_seconds);
        // A whole number of repeats leaves no rest and must end on the last value, not back at the
        // first. With 2 s repeated 1.5 times, end is 3 and rest is 1, so it stops at progress 0.5.
        return ValueAt(rest == 0 ? 1 : rest / m_seconds);
    }
    return ValueAt(std::fmod(time, m_seconds) / m_seconds);
}

QTransform TransformMotion::ValueAt(double progress) const
{
    size_t next = 1;
    // Finds the first key time after progress. Where two key times are equal the later one wins,
    // which makes the value jump there.
    while (next < m_keyTimes.size() && m_keyTimes[next] <= progress)
        ++next;
    if (next >= m_keyTimes.size())
        return Make(m_values.back());
    const size_t from = next - 1;
    const double span = m_keyTimes[next] - m_keyTimes[from];
    // With key times 0, 0.25, 1 and values 0, 10, 20, progress 0.4 gives t = 0.15 / 0.75 = 0.2 and
    // a value of 12.
    const double t = span > 0 ? (progress - m_keyTimes[from]) / span : 1;
    const auto& a = m_values[from];
    const auto& b = m_values[next];
    std::vector<double> value(a.size());
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = Mix(a[i], b[i], t);
    return Make(value);
}

QTransform TransformMotion::Make(const std::vector<double>& v) const
{
    QTransform t;
    switch (m_kind)
    {
    case Kind::Translate:
        t.translate(v[0], v[1]);
        break;
    case Kind::Rotate:
        // Moves the centre to the origin, turns, and moves it back.
        t.translate(v[1], v[2]).rotate(v[0]).translate(-v[1], -v[2]);
        break;
    case Kind::Scale:
        t.scale(v[0], v[1]);
        break;
    }
    return t;
}

} // namespace platform
