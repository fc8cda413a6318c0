/*
 * Lets scripted runs answer the message dialogs from an environment variable: installTestHooks
 * installs a handler that asks testAnswer for the next button label, and testAnswer takes it from
 * one queue shared by the whole process.
 */
#include "updater/TestAnswers.h"

#include "core/messages/Missatges.h"
#include "platform/base/Clock.h"
#include "platform/os/LogFile.h"

#include <QStringList>

namespace updater {

namespace {

QStringList& answers()
{
    static QStringList queue = qEnvironmentVariable("VANTREL_TEST_ANSWERS").split(u'|', Qt::SkipEmptyParts);
    return queue;
}

bool testing()
{
    return qEnvironmentVariableIsSet("VANTREL_TEST_ANSWERS");
}

}  // namespace

void installTestHooks()
{
    Clock::followEnvironment();
    if (!testing())
        return;
    // An answer that matches no button label, or an empty one once the queue has run out, gives
    // NoButton; the second label gives FirstButton + 1.
    core::setMessageHandler([](core::MessageRequest& request) {
        const QString answer = testAnswer(request.title, request.text.plain()).value_or(QString());
        const qsizetype index = request.buttons.indexOf(answer);
        return index < 0 ? int(NoButton) : int(FirstButton + index);
    });
}

std::optional<QString> testAnswer(const QString& title, const QString& text)
{
    if (!testing())
        return std::nullopt;
    const QString answer = answers().isEmpty() ? QString() : answers().takeFirst();
    const QString record = qEnvironmentVariable("VANTREL_TEST_DIALOGS");
    if (!record.isEmpty())
        os::LogFile(record).append(QStringList{title, QString(text).replace(u'\n', u' '), answer}.join(u'|'));
    return answer;
}

}  // namespace updater
