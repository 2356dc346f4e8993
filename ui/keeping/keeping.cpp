#include "keeping.h"

#include "state_file.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>

namespace kolvash::ui {

namespace {

QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view textOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

} // namespace

Keeping::Keeping(const QString& stateFolder, const QString& dataFolder)
    : lock_(stateFolder + QStringLiteral("/game.lock")),
      gameFile_(stateFolder + QStringLiteral("/game.txt"), QStringLiteral("the saved game")),
      recordsFile_(dataFolder + QStringLiteral("/records.txt"),
                   QStringLiteral("the record of games")) {
    // A lock is stale only when its game has ended (killed included), never
    // by its age: a game may stay open for days.
    lock_.setStaleLockTime(0);
    QDir().mkpath(stateFolder);
    keeping_ = lock_.tryLock(0);
    // A folder that cannot be written still gives back the game kept in it.
    reading_ = keeping_ || lock_.error() != QLockFile::LockFailedError;
    if (!reading_)
        tell(QStringLiteral("another Kolvash keeps its game in %1; this one plays without "
                            "saving and keeps no record")
                 .arg(stateFolder));
    else if (!keeping_)
        tell(QStringLiteral("cannot write in %1; playing on without saving").arg(stateFolder));
}

void Keeping::startGame(Game& game) {
    const std::optional<SavedGame> saved = reading_ ? readGame() : std::nullopt;
    if (!saved) {
        game.start();
    } else if (const auto problem = game.resume(*saved)) {
        keeping_ = gameFile_.putAside(QString::fromStdString(*problem)) && keeping_;
    }
    if (reading_) readRecords();
    kept_ = game.saved();
    deals_ = game.deals();
    usage_ = game.usage();
}

std::optional<SavedGame> Keeping::readGame() {
    const std::optional<QByteArray> text = gameFile_.read();
    if (!text) return std::nullopt;
    keep::ReadGame read = keep::readGameFile(textOf(*text));
    if (!read.game) keeping_ = gameFile_.putAside(QString::fromStdString(read.problem)) && keeping_;
    return read.game;
}

void Keeping::readRecords() {
    recordsWritable_ = keeping_;
    const std::optional<QByteArray> text = recordsFile_.read();
    if (!text) return;
    keep::ReadRecords read = keep::readRecordsFile(textOf(*text));
    if (read.games)
        records_ = std::move(*read.games);
    else
        recordsWritable_ =
            recordsFile_.putAside(QString::fromStdString(read.problem)) && recordsWritable_;
}

void Keeping::follow(const Game& game) {
    if (!game.dealt()) return;
    if (game.deals() != deals_) noteNewDeal(game);
    // From the win on, the deal is over: recorded once, its file gone, and
    // nothing of it kept until the next deal.
    if (game.replaying() && !won_) {
        won_ = true;
        record(game.gameNumber(), true, game.usage());
        if (keeping_) gameFile_.remove();
    }
    if (won_) return;
    usage_ = game.usage();
    const SavedGame now = game.saved();
    if (now == kept_) return;
    kept_ = now;
    if (keeping_) gameFile_.write(bytesOf(keep::gameFileText(now)));
}

// A deal left with pairs taken in it is a game lost. The deal that follows a
// win starts afresh, as the first deal of a run does, so it is not kept
// until the player changes something.
void Keeping::noteNewDeal(const Game& game) {
    if (!won_ && usage_.played) record(kept_.gameNumber, false, usage_);
    if (won_) kept_ = game.saved();
    won_ = false;
    deals_ = game.deals();
}

namespace {

// $XDG_CONFIG_HOME/kolvash/kolvash.conf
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
    records_.push_back({gameNumber, won, QDateTime::currentSecsSinceEpoch(), usage});
    if (keeping_ && recordsWritable_) recordsFile_.write(bytesOf(keep::recordsFileText(records_)));
}

} // namespace kolvash::ui
