#include "kept_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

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

KeptFile::KeptFile(QString path, QString what) : path_(std::move(path)), what_(std::move(what)) {}

std::optional<QByteArray> KeptFile::read() {
    QFile file(path_);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        tell(QStringLiteral("cannot read %1 %2 (%3)").arg(what_, path_, file.errorString()));
        return std::nullopt;
    }
    return file.readAll();
}

bool KeptFile::write(const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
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
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path_ + QStringLiteral(".bad-%1-%2").arg(stamp).arg(n);
    const bool moved = QFile::rename(path_, aside);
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

} // namespace kolvash::ui
