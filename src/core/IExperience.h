#pragma once
// What the hub may call on the running experience, the sub-application that makes and plays a card. The hub holds
// the experience only through these operations, and only while the app is in its state "experience".

#include "platform/display/DisplayContainer.h"

#include <QString>

class AssetsWrapper;
class AssetEntry;

class IExperience : public platform::DisplayContainer
{
public:
    // Keeps the mood and the card (-1 for a new card) and enters the experience's first state at once.
    virtual void Init(int moodID, int sessionID) = 0;
    virtual void OnGameUpdate(int step) = 0;
    virtual void AppMinimizedHandler() = 0;
    virtual void AppMaximizedHandler() = 0;
    // Sends again the request held by the experience's own request manager.
    virtual void RetryPHPFailedFunction() = 0;
    virtual void CheckForStateToShiftTo(AssetsWrapper& assets) = 0;
    virtual void AnAssetHasBeenDownloaded(AssetEntry& asset) = 0;
    virtual void GivenAssetsDownloaded() = 0;
    // "initial", "characterselection", "recordamessage", "playback" or "final".
    virtual QString GetCurrentState() const = 0;
    virtual void OnHardwareBackClicked() = 0;
};
