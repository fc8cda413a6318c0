#include "platform/os/Termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace os {

namespace {

int pipeEnds[2] = {-1, -1};

/// A signal handler may do little: it writes a byte, and the event loop does the rest.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
}

}  // namespace

void endOnTerminationSignals()
{
    if (pipeEnds[0] < 0) {
        if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [] {
            char bytes[16];
            while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
            }
            QCoreApplication::exit(0);
        });
    }
    keepTerminationSignals();
}

void keepTerminationSignals()
{
    if (pipeEnds[0] < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

}  // namespace os
