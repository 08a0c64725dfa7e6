#pragma once
// Ease curves, named by degree and kind.

namespace platform
{

enum class Ease
{
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
};

// Progress 0..1 of time to progress 0..1 of value.
double ApplyEase(Ease ease, double t);
// The slope of an ease-out curve at its start: how much faster than linear it leaves, used to match a throw's speed.
double StartSlope(Ease ease);

} // namespace platform
