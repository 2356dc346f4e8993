#include "kept_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolvash::ui {

namespace {

// The XDG base directory rules: a relative path in the variable is ignored.
QString xdgFolder(const char* variable, const QString& fallback) {
    const QString set = qEnvironmentVariable(variable);
    const QString base =
        !set.isEmpty() && QDir::isAbsolutePath(set) ? set : QDir::homePath() + fallback;
    return base + QStringLiteral("/kolvash");
}

} // namespace

QString stateFolder() {
    return xdgFolder("XDG_STATE_HOME", QStringLiteral("/.local/state"));
}

QString dataFolder() {
    return xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

void tell(const QString& line) {
    std::fprintf(stderr, "kolvash: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

KeptFile::KeptFile(QString path, QString what, qint64 mostBytes)
    : path_(std::move(path)), what_(std::move(what)), mostBytes_(mostBytes) {}

namespace {

bool existsAtAll(const QByteArray& path) {
    struct stat link {};
    return ::lstat(path.constData(), &link) == 0;
}

// At most `most` + 1 bytes, so that a file over the bound is known as such
// without reading it all; nothing on a read error.
std::optional<QByteArray> readUpTo(int fd, qint64 most) {
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() <= most) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, got);
    }
    return bytes;
}

} // namespace

KeptFile::Read KeptFile::read() const {
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const bool linkToNothing = (errno == ENOENT || errno == ELOOP) && existsAtAll(name);
        if (linkToNothing) return {std::nullopt, QStringLiteral("it is a link to nothing")};
        // No file, nor even its folder: nothing to read.
        if (errno != ENOENT && errno != ENOTDIR)
            tell(
                QStringLiteral("cannot read %1 %2 (%3)").arg(what_, path_, qt_error_string(errno)));
        return {};
    }
    struct stat file {};
    Read read;
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        read.problem = S_ISDIR(file.st_mode) ? QStringLiteral("it is a folder")
                                             : QStringLiteral("it is no plain file");
    } else if (const auto bytes = readUpTo(fd, mostBytes_); !bytes) {
        tell(QStringLiteral("cannot read %1 %2 (%3)").arg(what_, path_, qt_error_string(errno)));
    } else if (bytes->size() > mostBytes_) {
        read.problem = QStringLiteral("it is larger than %1 bytes").arg(mostBytes_);
    } else {
        read.contents = *bytes;
    }
    ::close(fd);
    return read;
}

bool KeptFile::write(const QByteArray& contents) {
    // Only for the tests of a run killed at an exact point: this run's
    // Nth write of a kept file is never made.
    static int writes = 0;
    static const int killedAt = qEnvironmentVariableIntValue("KOLVASH_TEST_KILL_AT_WRITE");
    if (++writes == killedAt) ::raise(SIGKILL);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    // Unbuffered, so that a full disk fails the write itself: a buffered
    // write's failure at the last flush is not reported by commit.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(contents) == contents.size() &&
                         file.error() == QFileDevice::NoError && file.commit();
    if (!written && !toldWriteTrouble_) {
        tell(QStringLiteral("cannot keep %1 in %2 (%3); playing on without it")
                 .arg(what_, QFileInfo(path_).absolutePath(), file.errorString()));
        toldWriteTrouble_ = true;
    }
    return written;
}

bool KeptFile::putAside(const QString& problem) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path_ + QStringLiteral(".bad-") + stamp;
    for (int n = 2; existsAtAll(QFile::encodeName(aside)); ++n)
        aside = path_ + QStringLiteral(".bad-%1-%2").arg(stamp).arg(n);
    // Whatever stands there, a folder or a link to nothing too.
    const bool moved =
        ::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData()) == 0;
    if (moved)
        tell(QStringLiteral("%1 %2 cannot be used (%3); it is kept as %4")
                 .arg(what_, path_, problem, aside));
    else
        tell(QStringLiteral("%1 %2 cannot be used (%3) nor be put aside; it is left as it is")
                 .arg(what_, path_, problem));
    return moved;
}

void KeptFile::remove() {
    QFile::remove(path_);
}

// A write names its temporary file after the file and six letters or digits
// (game.txt.a1B2c3); the names put aside are longer.
void KeptFile::removeLeftovers() {
    const QFileInfo kept(path_);
    QDir folder = kept.absoluteDir();
    const QStringList named = folder.entryList({kept.fileName() + QStringLiteral(".??????")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : named) {
        const QStringView tail = QStringView(name).right(6);
        if (std::all_of(tail.begin(), tail.end(),
                        [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }))
            folder.remove(name);
    }
}

} // namespace kolvash::ui
