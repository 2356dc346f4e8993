// One file the player's game keeps under the home folder, written whole or
// not at all (a temporary file beside it, flushed and renamed over it), a
// bad one put aside under a new name rather than lost. Every trouble is told
// on standard error in one line, and a folder that cannot be written only
// once: the game plays on without it.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kolvash::ui {

// $XDG_STATE_HOME/kolvash (~/.local/state/kolvash when it is unset or not an
// absolute path) and $XDG_DATA_HOME/kolvash (~/.local/share/kolvash).
QString stateFolder();
QString dataFolder();

class KeptFile {
public:
    // `what` names the contents in messages ("the saved game").
    KeptFile(QString path, QString what);
    const QString& path() const { return path_; }
    // The contents; nothing when there is no file (or it cannot be read,
    // which is told).
    std::optional<QByteArray> read();
    // Writes the file whole; false, and told once, when it cannot.
    bool write(const QByteArray& contents);
    // Renames a bad file aside with the time in its name and tells why.
    // False when it stays where it is: it must not be written over then.
    bool putAside(const QString& problem);
    // Removes the file; a file already gone is no trouble.
    void remove();

private:
    QString path_;
    QString what_;
    bool toldWriteTrouble_ = false;
};

// One line on standard error, after the program's name.
void tell(const QString& line);

} // namespace kolvash::ui
