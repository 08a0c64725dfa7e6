#pragma once
// The contract of a planning tab: its plan name, and the two calls with which the planning screen makes it the
// current tab and later stops it being one. What the user entered stays in the tab between the two.

#include <QString>

class ITabs
{
public:
    virtual ~ITabs() = default;

    // The tab's plan name, one of the words of a mood's plan criteria.
    virtual const QString& Name() const = 0;
    // The tab becomes the current tab: it shows itself and its bottom buttons and fills its fields.
    virtual void Init() = 0;
    // The tab stops being the current tab: it hides itself and its bottom buttons.
    virtual void DeInit() = 0;
};
