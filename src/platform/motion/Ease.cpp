/*
 * Computes power curves: Degree gives the exponent and KindOf the end at which the curve is slow,
 * so ApplyEase needs one formula for each kind rather than one for each curve.
 */
#include "platform/motion/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform
{

namespace
{
int Degree(Ease e)
{
    switch (e)
    {
    case Ease::Linear:
        return 1;
    case Ease::QuadIn:
    case Ease::QuadOut:
    case Ease::QuadInOut:
        return 2;
    case Ease::CubicIn:
    case Ease::CubicOut:
    case Ease::CubicInOut:
        return 3;
    case Ease::QuartIn:
    case Ease::QuartOut:
    case Ease::QuartInOut:
        return 4;
    case Ease::QuintIn:
    case Ease::QuintOut:
    case Ease::QuintInOut:
        return 5;
    }
    return 1;
}

enum class Kind
{
    In,
    Out,
    InOut
};

Kind KindOf(Ease e)
{
    switch (e)
    {
    case Ease::QuadIn:
    case Ease::CubicIn:
    case Ease::QuartIn:
    case Ease::QuintIn:
        return Kind::In;
    case Ease::QuadOut:
    case Ease::CubicOut:
    case Ease::QuartOut:
    case Ease::QuintOut:
        return Kind::Out;
    // Linear lands here too, but ApplyEase returns before asking for its kind.
    default:
        return Kind::InOut;
    }
}
} // namespace

double ApplyEase(Ease ease, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const int n = Degree(ease);
    if (n == 1)
        return t;
    switch (KindOf(ease))
    {
    case Kind::In:
        return std::pow(t, n);
    case Kind::Out:
        return 1.0 - std::pow(1.0 - t, n);
    case Kind::InOut:
        // Two half-size curves that meet at 0.5: QuadInOut gives 0.125 at 0.25 and 0.875 at 0.75.
        return t < 0.5 ? std::pow(2.0 * t, n) / 2.0 : 1.0 - std::pow(2.0 * (1.0 - t), n) / 2.0;
    }
    return t;
}

double StartSlope(Ease ease)
{
    // The derivative of 1 - (1 - t)^n at 0 is n, so CubicOut gives 3. Other kinds give 1.
    return KindOf(ease) == Kind::Out ? Degree(ease) : 1.0;
}

} // namespace platform
