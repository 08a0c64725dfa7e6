#include "recordingcontrol/MediaControl.h"
#include "platform/audio/RecordingContext.h"

namespace recordingcontrol
{

MediaControl::MediaControl()
{
}

MediaControl::~MediaControl() = default;

void MediaControl::init()
{
}

void MediaControl::StartRecordingAndroid()
{
}

void MediaControl::StopRecordingAndroid()
{
}

void MediaControl::playBackAndroid()
{
}

void MediaControl::AndroidStopPlayBack()
{
}

QBuffer& MediaControl::getDataAndroid()
{
    return rdata;
}

} // namespace recordingcontrol
