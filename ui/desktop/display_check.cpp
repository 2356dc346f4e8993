#include "display_check.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvash::ui {
namespace {

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The value of a Qt option given as "-name value" or "--name value".
std::optional<std::string> argument(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (arg.size() == name.size() + 1 && arg[0] == '-' && arg.substr(1) == name)
            return argv[i + 1];
    }
    return std::nullopt;
}

// The plugin names in the order Qt tries them, options (":...") left off.
std::vector<std::string> platformsToTry(int argc, char** argv) {
    std::string list =
        argument(argc, argv, "platform").value_or(environment("QT_QPA_PLATFORM").value_or(""));
    if (list.empty()) {
        const bool wayland = environment("WAYLAND_DISPLAY") ||
                             environment("XDG_SESSION_TYPE").value_or("") == "wayland";
        list = wayland ? "wayland;xcb" : "xcb";
    }
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        names.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return names;
}

// An environment value shown in the message, with control bytes hidden so
// that the message stays one line.
std::string shown(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return '"' + text + '"';
}

bool socketAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answered = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answered;
}

// Looks for the compositor's socket as libwayland-client does; returns why
// it cannot be reached, or nothing.
std::optional<std::string> waylandProblem() {
    if (environment("WAYLAND_SOCKET")) return std::nullopt; // a connection handed over
    const std::string name = environment("WAYLAND_DISPLAY").value_or("");
    const std::string display = name.empty() ? "wayland-0" : name;
    const auto runtime = environment("XDG_RUNTIME_DIR");
    if (display[0] != '/' && !runtime) return "XDG_RUNTIME_DIR is not set for Wayland";
    const std::string path = display[0] == '/' ? display : *runtime + "/" + display;
    if (socketAnswers(path)) return std::nullopt;
    return "the Wayland display " + shown(display) + " does not answer";
}

// An X server whose last client leaves resets itself and refuses connections
// meanwhile (a bare Xvfb, xinit): the look's connection stays open until Qt,
// which connects while its application object is being built, has its own.
xcb_connection_t* lookingConnection = nullptr;

void closeLookingConnection() {
    xcb_disconnect(lookingConnection);
    lookingConnection = nullptr;
}

std::optional<std::string> x11Problem(const std::optional<std::string>& display) {
    if (!display || display->empty()) return "DISPLAY is not set";
    xcb_connection_t* connection = xcb_connect(display->c_str(), nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        lookingConnection = connection;
        qAddPreRoutine(closeLookingConnection);
        return std::nullopt;
    }
    xcb_disconnect(connection);
    return "the X11 display " + shown(*display) + " cannot be opened";
}

} // namespace

bool displayReachable(int argc, char** argv) {
    // Qt's xcb plugin opens the -display argument, else DISPLAY.
    auto x11Display = argument(argc, argv, "display");
    if (!x11Display) x11Display = environment("DISPLAY");
    std::string problems;
    for (const std::string& platform : platformsToTry(argc, argv)) {
        std::optional<std::string> problem;
        if (platform == "xcb")
            problem = x11Problem(x11Display);
        else if (platform.starts_with("wayland"))
            problem = waylandProblem();
        if (!problem) return true; // reachable, or a platform without a display server
        problems += (problems.empty() ? "" : "; ") + *problem;
    }
    std::fprintf(stderr, "kolvash: no display could be opened (%s)\n", problems.c_str());
    return false;
}

} // namespace kolvash::ui
