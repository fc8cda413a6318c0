/*
 * Answers with the machine's time unless a stopped moment, shared by the whole program, is set.
 */
#include "platform/base/Clock.h"

#include "platform/base/Error.h"

#include <QThread>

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

bool Clock::isStopped()
{
    return stoppedAt.has_value();
}

void Clock::pause(std::chrono::milliseconds duration)
{
    // A clock stopped at 10:00:00 and paused for 1500 ms reads 10:00:01.500. On the running clock
    // a negative duration must not reach msleep, which takes an unsigned number.
    if (stoppedAt)
        *stoppedAt = stoppedAt->addMSecs(duration.count());
    else if (duration.count() > 0)
        QThread::msleep(duration.count());
}

void Clock::followEnvironment()
{
    const QString text = qEnvironmentVariable("AMBRELA_TEST_CLOCK");
    if (text.isEmpty())
        return;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    // A mistyped value ends in an error instead of a run that quietly uses the machine's time.
    if (!moment.isValid())
        throw Error("AMBRELA_TEST_CLOCK is not a date and time: " + text);
    set(moment);
}
