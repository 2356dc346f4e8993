// What the game keeps between runs: the game in progress, saved after every
// change and brought back at the next start, and the record of games won and
// left. One game at a time keeps its files: a second one started by the
// same user plays without them.
#pragma once

#include "game.h"
#include "kept_file.h"
#include "records.h"

#include <QLockFile>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace kolvash::ui {

class Keeping {
public:
    // The game in `stateFolder`, the records in `dataFolder`.
    Keeping(const QString& stateFolder, const QString& dataFolder);
    ~Keeping();
    Keeping(const Keeping&) = delete;
    Keeping& operator=(const Keeping&) = delete;

    // The first deal: the kept game when there is a good one, else a random
    // deal; a bad file is put aside.
    void startGame(Game& game);
    // What can wait until the first frame is drawn: keeping the first deal,
    // reading the records, clearing what a killed run left. Run at the
    // latest by the first change.
    void afterFirstFrame();
    // Whether afterFirstFrame has run.
    bool settled() const { return settled_; }
    // Called after every event the game took: keeps a change, and records a
    // game won or left for another deal.
    void follow(const Game& game);

    const std::vector<keep::PlayedGame>& records();

    // Whether the player wants the loss warning (on unless switched off),
    // remembered in the configuration folder.
    bool lossWarning() const;
    void rememberLossWarning(bool on);

private:
    void lockFolder();
    bool takeLock();
    bool stillHoldsLock();
    void giveUpLock();
    bool mayWrite();
    std::optional<SavedGame> readGame();
    void readRecords();
    void record(int gameNumber, bool won, const Usage& usage);
    void keep(const SavedGame& game);

    QString stateFolder_;
    std::unique_ptr<QLockFile> lock_;
    // Whether this game may read the files, and write them.
    bool reading_ = false;
    bool keeping_ = false;
    KeptFile gameFile_;
    // Why the kept game could not be used; empty when it could.
    QString badGame_;
    KeptFile recordsFile_;
    // The records file as read or last written, and its games.
    std::optional<std::vector<keep::PlayedGame>> records_;
    QByteArray recordsText_;
    bool recordsWritable_ = false;
    // The game as last kept, and the deal it belongs to.
    SavedGame kept_;
    bool firstDealKept_ = true;
    int deals_ = 0;
    Usage usage_;
    // The win replay was seen for this deal: it is recorded and its file gone.
    bool won_ = false;
    bool settled_ = false;
};

// Runs `job` once, soon after `widget` is first painted.
void afterFirstPaint(QObject* widget, std::function<void()> job);

} // namespace kolvash::ui
