/*
 * Turns SIGTERM and SIGINT into a call of `end` from the event loop, by way of a byte sent through
 * a socket pair.
 */
#include "session_end.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kolvash::ui {

namespace {

// The handler writes to [0]; the notifier watches [1].
int signalPipe[2] = {-1, -1};

// All a signal handler may do: write a byte for the event loop to read.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

void endOnTerminationSignals(std::function<void()> end) {
    // Without the pair, both signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [end = std::move(end)] {
        char byte = 0;
        // Takes the byte out, as the notifier would otherwise fire again for it.
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[1], &byte, 1);
        end();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, so the handler cannot run before the pair exists.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace kolvash::ui
