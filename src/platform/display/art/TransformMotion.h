#pragma once
// One <animateTransform> of a drawn part, sampled into frames at 30 a second: frame 1 is time 0, values are
// interpolated linearly between their key times, and a motion repeats as its repeatCount says.

#include "platform/display/art/SvgElement.h"

#include <QTransform>

#include <optional>
#include <vector>

namespace platform
{

class TransformMotion
{
public:
    static constexpr double FRAMES_PER_SECOND = 30;
    static constexpr double MAX_SECONDS = 60;

    // The motion that the element describes, or none with the reason in error.
    static std::optional<TransformMotion> Read(const SvgElement& element, QString& error);

    // How many frames it takes to play through once, or through all its repeats.
    int Frames() const;
    // The transform on a frame (1 is the first).
    QTransform At(int frame) const;
    // Whether it adds to the part's own transform (additive="sum") rather than replacing it.
    bool Adds() const { return m_adds; }

private:
    enum class Kind
    {
        Translate,
        Rotate,
        Scale
    };
    QTransform ValueAt(double progress) const;
    QTransform Make(const std::vector<double>& value) const;

    Kind m_kind = Kind::Translate;
    std::vector<std::vector<double>> m_values;
    std::vector<double> m_keyTimes;
    double m_seconds = 0;
    double m_repeats = 1; // infinity for "indefinite"
    bool m_adds = false;
};

} // namespace platform
