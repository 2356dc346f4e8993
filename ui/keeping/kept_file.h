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
    // `what` names the contents in messages ("the saved game"); a file of
    // more than `mostBytes` is none the game wrote.
    KeptFile(QString path, QString what, qint64 mostBytes);
    const QString& path() const { return path_; }

    struct Read {
        // Nothing when there is no file, or it cannot be read (which is told).
        std::optional<QByteArray> contents;
        // Why what stands at the path is no file of the game's: a folder, a
        // link to nothing, a pipe, too large. It is to be put aside.
        QString problem;
    };
    // Opens only a plain file, never waits on a pipe or a device, and reads
    // at most `mostBytes`.
    Read read() const;
    // Writes the file whole; false, and told once, when it cannot. A failed
    // write leaves the old file as it was.
    bool write(const QByteArray& contents);
    // Renames a bad file aside with the time in its name and tells why.
    // False when it stays where it is: it must not be written over then.
    bool putAside(const QString& problem);
    // Removes the file; a file already gone is no trouble.
    void remove();
    // Removes the temporary files a write killed halfway left beside it.
    void removeLeftovers();

private:
    QString path_;
    QString what_;
    qint64 mostBytes_;
    bool toldWriteTrouble_ = false;
};

// One line on standard error, after the program's name.
void tell(const QString& line);

} // namespace kolvash::ui
