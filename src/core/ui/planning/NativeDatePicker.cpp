/*
 * Starts the date at the moment the scheduler gives as now.
 */
#include "core/ui/planning/NativeDatePicker.h"

#include "platform/motion/Scheduler.h"

NativeDatePicker::NativeDatePicker() : m_date(platform::Scheduler::Instance().Now()) {}
