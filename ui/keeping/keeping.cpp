#include "keeping.h"

#include "state_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QSettings>
#include <QTimer>

namespace kolvash::ui {

namespace {

QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view textOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

} // namespace

// Far above any file the game writes: a game is under a kilobyte, a
// record line some 31 bytes (a hundred thousand games are 3.1 MB, 16 MiB
// half a million, a century and a half of ten games a day).
constexpr qint64 kMostGameBytes = 1 << 20;
constexpr qint64 kMostRecordsBytes = 16 << 20;

Keeping::Keeping(const QString& stateFolder, const QString& dataFolder)
    : stateFolder_(stateFolder),
      lock_(std::make_unique<QLockFile>(stateFolder + QStringLiteral("/game.lock"))),
      gameFile_(stateFolder + QStringLiteral("/game.txt"), QStringLiteral("the saved game"),
                kMostGameBytes),
      recordsFile_(dataFolder + QStringLiteral("/records.txt"),
                   QStringLiteral("the record of games"), kMostRecordsBytes) {}

Keeping::~Keeping() {
    if (keeping_ && !stillHoldsLock()) giveUpLock();
}

// Unlocking removes the lock file by its name: when it is another game's
// now, this one's lock is given up unreleased, and that file stays.
void Keeping::giveUpLock() {
    keeping_ = false;
    static auto* const givenUp = new std::vector<std::unique_ptr<QLockFile>>;
    givenUp->push_back(std::move(lock_));
}

// Taken once the first frame is drawn: the lock is written through to the
// disk, which may take longer than the whole frame.
void Keeping::lockFolder() {
    QDir().mkpath(stateFolder_);
    keeping_ = takeLock();
    // A folder that cannot be written still gives back the game kept in it.
    reading_ = keeping_ || lock_->error() != QLockFile::LockFailedError;
    if (!reading_)
        tell(QStringLiteral("another Kolvash keeps its game in %1; this one plays without "
                            "saving and keeps no record")
                 .arg(stateFolder_));
    else if (!keeping_)
        tell(QStringLiteral("cannot write in %1; playing on without saving").arg(stateFolder_));
}

// A lock is stale only when its game has ended (killed included), never by
// its age: a game may stay open for days. A lock file killed before it was
// written holds no process; no live game holds it either when the system's
// lock on it is free, which removeStaleLockFile checks.
bool Keeping::takeLock() {
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError) return false;
    qint64 pid = 0;
    QString host, program;
    if (lock_->getLockInfo(&pid, &host, &program)) return false;
    return lock_->removeStaleLockFile() && lock_->tryLock(0);
}

// Whether the lock file is still this game's: removing the state folder
// removes it too, and a game started since may have taken it.
bool Keeping::stillHoldsLock() {
    qint64 pid = 0;
    QString host, program;
    return lock_->getLockInfo(&pid, &host, &program) && pid == QCoreApplication::applicationPid();
}

// The game is read before the lock is taken, and a bad file put aside after:
// a second game at once shows the kept game too, and leaves its file alone.
void Keeping::startGame(Game& game) {
    const std::optional<SavedGame> saved = readGame();
    if (!saved) {
        game.start();
    } else if (const auto problem = game.resume(*saved)) {
        badGame_ = QString::fromStdString(*problem);
    }
    kept_ = game.saved();
    // A new deal is kept too, so that the next start deals it again.
    firstDealKept_ = saved && kept_ == *saved;
    deals_ = game.deals();
    usage_ = game.usage();
}

void Keeping::afterFirstFrame() {
    if (settled_) return;
    settled_ = true;
    lockFolder();
    if (!badGame_.isEmpty() && reading_) keeping_ = gameFile_.putAside(badGame_) && keeping_;
    if (keeping_) {
        gameFile_.removeLeftovers();
        recordsFile_.removeLeftovers();
    }
    if (!firstDealKept_) keep(kept_);
    records();
}

std::optional<SavedGame> Keeping::readGame() {
    const KeptFile::Read text = gameFile_.read();
    badGame_ = text.problem;
    if (!text.contents) return std::nullopt;
    keep::ReadGame read = keep::readGameFile(textOf(*text.contents));
    badGame_ = QString::fromStdString(read.problem);
    return read.game;
}

const std::vector<keep::PlayedGame>& Keeping::records() {
    afterFirstFrame();
    if (!records_) readRecords();
    return *records_;
}

void Keeping::readRecords() {
    records_.emplace();
    recordsWritable_ = keeping_;
    if (!reading_) return;
    const KeptFile::Read text = recordsFile_.read();
    QString problem = text.problem;
    if (text.contents) {
        keep::ReadRecords read = keep::readRecordsFile(textOf(*text.contents));
        if (read.games) {
            records_ = std::move(*read.games);
            recordsText_ = *text.contents;
        }
        problem = QString::fromStdString(read.problem);
    }
    if (!problem.isEmpty()) recordsWritable_ = recordsFile_.putAside(problem) && recordsWritable_;
}

void Keeping::follow(const Game& game) {
    if (!game.dealt()) return;
    if (!settled_ && game.deals() == deals_ && !game.replaying() && game.saved() == kept_) return;
    afterFirstFrame();
    // A deal left with pairs taken in it is a game lost. It is recorded after
    // the new deal is kept (and a win after its file is gone), so that a
    // run killed in between never brings back a game already recorded.
    std::optional<keep::PlayedGame> left;
    if (game.deals() != deals_) {
        if (!won_ && usage_.played) left = keep::PlayedGame{kept_.gameNumber, false, 0, usage_};
        // The deal that follows a win starts afresh, as after a win at the
        // last start, and is not kept until the player changes something.
        if (won_) kept_ = game.saved();
        won_ = false;
        deals_ = game.deals();
    }
    if (game.replaying() && !won_) {
        won_ = true;
        if (mayWrite()) gameFile_.remove();
        left = keep::PlayedGame{game.gameNumber(), true, 0, game.usage()};
    }
    if (!won_) {
        usage_ = game.usage();
        if (game.saved() != kept_) keep(game.saved());
    }
    if (left) record(left->gameNumber, left->won, left->usage);
}

void Keeping::keep(const SavedGame& game) {
    kept_ = game;
    firstDealKept_ = true;
    if (mayWrite()) gameFile_.write(bytesOf(keep::gameFileText(game)));
}

// Whether this game still keeps the files; the loss of its lock is told once.
bool Keeping::mayWrite() {
    if (keeping_ && !stillHoldsLock()) {
        giveUpLock();
        tell(QStringLiteral("the lock %1 was removed or taken by another game; playing on "
                            "without saving")
                 .arg(stateFolder_ + QStringLiteral("/game.lock")));
    }
    return keeping_;
}

namespace {

// $XDG_CONFIG_HOME/kolvash/kolvash.ini
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kolvash"),
                     QStringLiteral("kolvash"));
}

const QString kLossWarningKey = QStringLiteral("warnWhenTheDealIsLost");

} // namespace

bool Keeping::lossWarning() const {
    return settings().value(kLossWarningKey, true).toBool();
}

void Keeping::rememberLossWarning(bool on) {
    QSettings s = settings();
    s.setValue(kLossWarningKey, on);
}

void Keeping::record(int gameNumber, bool won, const Usage& usage) {
    const keep::PlayedGame game{gameNumber, won, QDateTime::currentSecsSinceEpoch(), usage};
    records();
    records_->push_back(game);
    if (!recordsWritable_ || !mayWrite()) return;
    // The line is added to the text as read, not the whole file made anew.
    if (recordsText_.isEmpty()) recordsText_ = bytesOf(keep::recordsFileText({}));
    recordsText_.chop(4); // "end\n"
    recordsText_ += bytesOf(keep::recordLine(game) + "end\n");
    recordsFile_.write(recordsText_);
}

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QObject* widget, std::function<void()> job)
        : QObject(widget), job_(std::move(job)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Two turns of the event loop on: the frame is handed on, and
            // whatever the paint itself queued has run.
            QTimer::singleShot(0, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    job_();
                    deleteLater();
                });
            });
        }
        return false;
    }

private:
    std::function<void()> job_;
};

} // namespace

void afterFirstPaint(QObject* widget, std::function<void()> job) {
    widget->installEventFilter(new FirstPaintWatch(widget, std::move(job)));
}

} // namespace kolvash::ui
