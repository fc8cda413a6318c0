#include "platform/base/Clock.h"

namespace {
std::optional<QDateTime> stoppedAt;
}

QDateTime Clock::now()
{
    return stoppedAt ? *stoppedAt : QDateTime::currentDateTime();
}

void Clock::set(std::optional<QDateTime> moment)
{
    stoppedAt = std::move(moment);
}
