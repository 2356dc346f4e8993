// The game kept between runs, each run a process of its own as a player's
// would be: every kind of change comes back in the next run exactly as the
// window showed it; bad files are put aside whole and told in one line; a
// folder that cannot be written, a second game at once, SIGTERM and kill -9
// lose nothing.
//
// A child run (--child DIR STEPS) opens the window keeping its files in DIR,
// plays the steps (deal:N take undo redo start hints demo press new pick win
// churn), prints what the window shows and ends.
#include "window_driver.h"

#include "game.h"
#include "keeping.h"
#include "records.h"
#include "session_end.h"
#include "state_file.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolvash;
using namespace kolvash::ui;
using namespace kolvash::ui::testing;

namespace {

// ---------------------------------------------------------------------------
// The child: one run of the game.

// The free pair that the recorded clearing order takes soonest.
std::optional<Step> guidedPair(const Game& game) {
    std::array<int, kTiles> stepOf{};
    for (int i = 0; i < kPairs; ++i)
        stepOf[game.deal().steps[i].first] = stepOf[game.deal().steps[i].second] = i;
    std::optional<Step> best;
    int bestScore = -1;
    const Board& board = game.board();
    for (int a = 0; a < kTiles; ++a)
        for (int b = a + 1; b < kTiles; ++b) {
            const bool takeable = board.present[a] && board.present[b] && isFree(board, a) &&
                                  isFree(board, b) && board.kind[a] == board.kind[b];
            if (takeable && stepOf[a] + stepOf[b] > bestScore) {
                bestScore = stepOf[a] + stepOf[b];
                best = Step{static_cast<int16_t>(a), static_cast<int16_t>(b)};
            }
        }
    return best;
}

void take(MainWindow& window) {
    const std::optional<Step> pair = guidedPair(window.game());
    if (!pair) return;
    clickTile(window, pair->first);
    clickTile(window, pair->second);
}

// Changes made as fast as a player never could, until the run is killed.
[[noreturn]] void churn(MainWindow& window) {
    for (;;) {
        const quint32 choice = QRandomGenerator::global()->bounded(5);
        if (choice <= 1 && window.game().remaining() > 8)
            take(window);
        else if (choice == 2 && window.action(MenuItem::undo)->isEnabled())
            window.action(MenuItem::undo)->trigger();
        else if (choice == 3 && window.action(MenuItem::redo)->isEnabled())
            window.action(MenuItem::redo)->trigger();
        else if (choice == 4 && QRandomGenerator::global()->bounded(8) == 0)
            window.action(MenuItem::newGame)->trigger();
        else if (choice == 4)
            window.action(MenuItem::hints)->trigger();
        else if (window.game().remaining() <= 8)
            window.action(MenuItem::backToStart)->trigger();
        QCoreApplication::processEvents();
    }
}

// Takes the free pair of lowest positions until the deal is lost (any
// stalemate on the way answered).
void lose(MainWindow& window) {
    ModalAnswerer answerer([](QWidget* dialog) { clickButton(dialog, QStringLiteral("OK")); });
    while (!window.game().lossShown() && window.game().remaining() > 0) {
        const Board& board = window.game().board();
        std::optional<Step> lowest;
        for (int a = 0; a < kTiles && !lowest; ++a)
            for (int b = a + 1; b < kTiles && !lowest; ++b)
                if (board.present[a] && board.present[b] && isFree(board, a) && isFree(board, b) &&
                    board.kind[a] == board.kind[b])
                    lowest = Step{static_cast<int16_t>(a), static_cast<int16_t>(b)};
        if (!lowest) return;
        clickTile(window, lowest->first);
        clickTile(window, lowest->second);
    }
}

void win(MainWindow& window) {
    ModalAnswerer answerer([](QWidget* dialog) { clickButton(dialog, QStringLiteral("はい")); });
    playSolution(window);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), 20000);
}

// Opens the records dialog and prints what a screen reader is given: its
// description, and the rows of its table.
void printRecords(MainWindow& window) {
    ModalAnswerer answerer([](QWidget* dialog) {
        QStringList rows;
        auto* table = dialog->findChild<QTableWidget*>();
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                if (c != 2) cells << table->item(r, c)->text(); // not the time
            rows << cells.join(' ');
        }
        // To look at it: KOLVASH_SAVE_RECORDS=file.png ui_keeping_test --child DIR records
        if (qEnvironmentVariableIsSet("KOLVASH_SAVE_RECORDS"))
            dialog->grab().save(qEnvironmentVariable("KOLVASH_SAVE_RECORDS"));
        std::printf("RECORDS %s\n", qPrintable(dialog->accessibleDescription()));
        for (const QString& row : rows) std::printf("ROW %s\n", qPrintable(row));
        clickButton(dialog, QStringLiteral("OK"));
    });
    window.action(MenuItem::records)->trigger();
}

void playStep(MainWindow& window, const QString& folder, const QString& step) {
    const auto run = [&](MenuItem item) { window.action(item)->trigger(); };
    if (step.startsWith(QStringLiteral("deal:"))) chooseGameNumber(window, step.mid(5).toInt());
    if (step == QStringLiteral("take")) take(window);
    if (step == QStringLiteral("undo")) run(MenuItem::undo);
    if (step == QStringLiteral("redo")) run(MenuItem::redo);
    if (step == QStringLiteral("start")) run(MenuItem::backToStart);
    if (step == QStringLiteral("hints")) run(MenuItem::hints);
    if (step == QStringLiteral("demo")) run(MenuItem::demonstration);
    if (step == QStringLiteral("new")) run(MenuItem::newGame);
    if (step == QStringLiteral("press"))
        QTest::mouseClick(window.board(), Qt::LeftButton, {}, {5, 5});
    if (step == QStringLiteral("pick")) clickTile(window, guidedPair(window.game())->first);
    if (step == QStringLiteral("win")) win(window);
    if (step == QStringLiteral("records")) printRecords(window);
    if (step == QStringLiteral("lose")) lose(window);
    if (step == QStringLiteral("churn")) churn(window);
    // Waits (at most half a minute) until the parent makes the file "go"
    // beside the state folder.
    if (step == QStringLiteral("await") &&
        !QTest::qWaitFor([&] { return QFile::exists(folder + "/go"); }, 30000))
        qWarning("never told to go on");
}

// What the window shows: its caption, the drop-downs' entries, and the
// board's pixels.
QString shown(MainWindow& window) {
    QStringList parts{window.windowTitle()};
    for (QAction* dropDown : window.menuBar()->actions())
        if (dropDown->menu())
            for (QAction* a : dropDown->menu()->actions())
                if (!a->isSeparator()) parts << a->text() + (a->isEnabled() ? "+" : "-");
    const QLabel& lossLine = window.lossLine();
    parts << (lossLine.isVisible() ? lossLine.text() : QStringLiteral("no loss line"));
    const QImage board = window.board()->grab().toImage();
    const QByteArray pixels(reinterpret_cast<const char*>(board.constBits()), board.sizeInBytes());
    parts << QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Md5).toHex());
    return parts.join('|');
}

int runChild(const QString& folder, const QString& steps, bool hold) {
    Keeping keeping(folder + "/state", folder + "/data");
    MainWindow window;
    window.start(&keeping);
    window.show();
    afterFirstPaint(window.board(), [&keeping] { keeping.afterFirstFrame(); });
    if (!QTest::qWaitForWindowActive(&window)) qWarning("window not active");
    if (!QTest::qWaitFor([&keeping] { return keeping.settled(); })) qWarning("never painted");
    // From here on (the lock taken) a disk that takes no more than this
    // many bytes in a file: every write past them fails, as on a full disk.
    if (const QString limit = qEnvironmentVariable("KEEPING_TEST_FILE_SIZE"); !limit.isEmpty()) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit.toULongLong(), limit.toULongLong()};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    for (const QString& step : steps.split(',', Qt::SkipEmptyParts)) playStep(window, folder, step);
    std::printf("SHOWN %s\n", qPrintable(shown(window)));
    std::fflush(stdout);
    if (!hold) return 0;
    // Held open until the test ends it, as a session's end does.
    endOnTerminationSignals([&window] { window.endByRequest(); });
    return QCoreApplication::exec();
}

// ---------------------------------------------------------------------------
// The parent: runs children and looks at what they leave.

struct Run {
    QString shown;
    QStringList records; // the records dialog's description and rows
    QStringList errors;  // the lines on standard error, Qt's own left out
    int status = -1;
};

QProcess* startChild(const QString& folder, const QString& steps, bool hold = false,
                     const QStringList& environment = {}) {
    auto* child = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    child->setProcessEnvironment(env);
    QStringList arguments{"--child", folder, steps};
    if (hold) arguments << "--hold";
    child->start(QCoreApplication::applicationFilePath(), arguments);
    return child;
}

Run finish(QProcess* child, int timeoutMs = 30000) {
    child->waitForFinished(timeoutMs);
    Run run;
    for (const QString& line : QString::fromLocal8Bit(child->readAllStandardOutput()).split('\n'))
        if (line.startsWith("SHOWN "))
            run.shown = line.mid(6);
        else if (line.startsWith("RECORDS ") || line.startsWith("ROW "))
            run.records << line;
    for (const QString& line : QString::fromLocal8Bit(child->readAllStandardError()).split('\n'))
        if (line.startsWith("kolvash: ")) run.errors << line;
    run.status = child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1;
    delete child;
    return run;
}

Run runGame(const QString& folder, const QString& steps) {
    return finish(startChild(folder, steps));
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList putAside(const QString& folder) {
    return QDir(folder + "/state").entryList({"game.txt.bad-*"}, QDir::Files);
}

// The file's game, resumed by the rules; the problem when it cannot be.
QString problemOf(const QByteArray& text) {
    const keep::ReadGame read = keep::readGameFile({text.constData(), size_t(text.size())});
    if (!read.game) return QString::fromStdString(read.problem);
    Game game;
    const auto problem = game.resume(*read.game);
    return problem ? QString::fromStdString(*problem) : QString();
}

bool shownFreshDeal(const QString& shown) {
    // No undo, redo or back to start on a fresh deal.
    return shown.contains("最初に戻す(&R)-") && shown.contains("一手戻す(&U)-") &&
           shown.contains("一手進める(&F)-") && shown.contains("ヒントの表示(&H)+");
}

} // namespace

class KeepingTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder_.isValid()); }
    void cleanup() { folder_ = QTemporaryDir(); }
    void everyChangeComesBackInTheNextRun_data();
    void everyChangeComesBackInTheNextRun();
    void aPickIsNoChange();
    void aWonGameIsRecordedAndNotResumed();
    void badFilesArePutAsideWhole_data();
    void badFilesArePutAsideWhole();
    void aBadRecordFileIsPutAsideWhole();
    void anUnwritableFolderIsToldOnce();
    void aSecondGameAtOnceSavesNothing();
    void killedAtAnyMomentLeavesAGoodFile();
    void fuzzedFilesAreResumedOrPutAsideWhole();
    void aFullDiskLeavesTheOldFilesWhole();
    void aLockNoGameHoldsIsTakenOver_data();
    void aLockNoGameHoldsIsTakenOver();
    void aKillBetweenTheTwoWritesNeverRecordsAGameTwice();
    void theFirstDealIsKeptAtOnce();
    void leftoversOfAKilledWriteAreRemoved();
    void aRemovedStateFolderStopsTheGameThatLostItsLock();
    void whatIsNoPlainFileIsPutAside_data();
    void whatIsNoPlainFileIsPutAside();
    void aReadOnlyStateFolderStillGivesBackTheGame();
    void hintsShownOnceMakeTheWinAided();
    void aLossMarkTheRulesDenyIsPutAside();

private:
    QString dir() const { return folder_.path(); }
    QTemporaryDir folder_;
};

void KeepingTest::everyChangeComesBackInTheNextRun_data() {
    QTest::addColumn<QString>("steps");
    QTest::newRow("a chosen deal") << "deal:4321";
    QTest::newRow("pairs taken") << "deal:4321,take,take,take";
    QTest::newRow("undo") << "deal:4321,take,take,take,undo";
    QTest::newRow("redo") << "deal:4321,take,take,undo,undo,redo";
    QTest::newRow("undo to the full board") << "deal:4321,take,undo";
    QTest::newRow("back to start") << "deal:4321,take,take,start";
    QTest::newRow("hints on") << "deal:4321,take,hints";
    QTest::newRow("hints on, then pairs taken") << "deal:4321,hints,take,take,undo";
    QTest::newRow("hints off again") << "deal:4321,hints,take,hints";
    QTest::newRow("the demonstration's start") << "deal:4321,hints,take,demo";
    QTest::newRow("the demonstration's pairs") << "deal:4321,demo,press,press,press";
    QTest::newRow("the demonstration ended") << "deal:4321,demo,press,start";
    QTest::newRow("a lost deal") << "deal:2,lose";
    QTest::newRow("a lost deal, one more pair") << "deal:2,lose,take";
    QTest::newRow("a new random deal") << "deal:4321,take,new";
}

void KeepingTest::everyChangeComesBackInTheNextRun() {
    QFETCH(QString, steps);
    const Run played = runGame(dir(), steps);
    QCOMPARE(played.status, 0);
    QCOMPARE(played.errors, QStringList());
    QVERIFY(QFile::exists(dir() + "/state/game.txt"));
    const Run resumed = runGame(dir(), "");
    QCOMPARE(resumed.errors, QStringList());
    QCOMPARE(resumed.shown, played.shown);
}

void KeepingTest::aPickIsNoChange() {
    runGame(dir(), "deal:4321,take");
    const QString path = dir() + "/state/game.txt";
    const QByteArray before = contents(path);
    const QDateTime written = QFileInfo(path).lastModified();
    runGame(dir(), "pick");
    QCOMPARE(contents(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

void KeepingTest::aWonGameIsRecordedAndNotResumed() {
    const Run played = runGame(dir(), "deal:4321,undo,take,undo,hints,win");
    QCOMPARE(played.status, 0);
    // The deal after the congratulations is a fresh random one, not kept.
    QVERIFY(!QFile::exists(dir() + "/state/game.txt"));
    QVERIFY(shownFreshDeal(played.shown));
    const QByteArray records = contents(dir() + "/data/records.txt");
    const keep::ReadRecords read =
        keep::readRecordsFile({records.constData(), size_t(records.size())});
    QVERIFY(read.games);
    QCOMPARE(read.games->size(), size_t(1));
    const keep::PlayedGame& game = read.games->front();
    QCOMPARE(game.gameNumber, 4321);
    QVERIFY(game.won);
    QCOMPARE(game.usage, (Usage{true, 1, true, false}));
    // A deal left with pairs taken is recorded lost; the next run resumes
    // the deal it left for.
    runGame(dir(), "deal:55,take,deal:56,take");
    const QByteArray more = contents(dir() + "/data/records.txt");
    QVERIFY(more.endsWith(" 1 0 0 0\nend\n"));
    QVERIFY(more.contains("\ngame 55 0 "));
    QVERIFY(runGame(dir(), "").shown.startsWith("Kolvash #56|"));
    // Two more wins, unaided, one after a demonstration: a run of two.
    runGame(dir(), "deal:77,demo,start,win,deal:78,win");
    const Run shown = runGame(dir(), "records");
    // The last column is each deal's grade, as docs/difficulty.tsv lists it.
    QCOMPARE(shown.records,
             QStringList(
                 {"RECORDS 遊んだゲーム 5、勝ち 3、一手戻すもヒントも使わない勝ち 2、最長連勝 2。",
                  "ROW 78 勝ち 0 なし なし 4", "ROW 77 勝ち 0 なし あり 2",
                  "ROW 56 途中まで 0 なし なし 3", "ROW 55 途中まで 0 なし なし 1",
                  "ROW 4321 勝ち 1 あり なし 5"}));
}

void KeepingTest::badFilesArePutAsideWhole_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    const QByteArray good = "kolvash game 1\ndeal 321\ntaken\nredo\nhints 0\ndemonstration 0\n"
                            "lost\nused 0 0 0 0\nend\n";
    QTest::newRow("empty") << QByteArray() << "it is empty";
    QTest::newRow("truncated") << good.left(40) << "it is cut short";
    QTest::newRow("a newer version") << QByteArray(good).replace("game 1", "game 9")
                                     << "it is from a newer version of the game (format 9)";
    QTest::newRow("not text") << QByteArray("\x7f"
                                            "ELF\x02\x01\x01\0\0\0",
                                            10)
                              << "it is not text";
    QTest::newRow("deal 0") << QByteArray(good).replace("deal 321", "deal 0")
                            << "deal 0 is outside 1..10000";
    QTest::newRow("deal 10001") << QByteArray(good).replace("deal 321", "deal 10001")
                                << "deal 10001 is outside 1..10000";
    // Position 1 lies in the middle of the bottom row: held from both sides.
    QTest::newRow("a pair not free")
        << QByteArray(good).replace("taken", "taken 1 0") << "pair 1 (1 0) is not free";
    QTest::newRow("a loss at a pair not reached")
        << QByteArray(good).replace("lost", "lost 0")
        << "the deal is told lost at a pair it never reached";
}

void KeepingTest::badFilesArePutAsideWhole() {
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    writeFile(dir() + "/state/game.txt", file);
    const Run run = runGame(dir(), "");
    QCOMPARE(run.status, 0);
    QVERIFY(shownFreshDeal(run.shown));
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains(problem), qPrintable(run.errors[0]));
    const QStringList aside = putAside(dir());
    QCOMPARE(aside.size(), 1);
    QVERIFY(run.errors[0].endsWith(aside[0]));
    QCOMPARE(contents(dir() + "/state/" + aside[0]), file);
    // The next change saves a new game beside it.
    runGame(dir(), "take");
    QVERIFY(QFile::exists(dir() + "/state/game.txt"));
    QCOMPARE(putAside(dir()).size(), 1);
}

void KeepingTest::aBadRecordFileIsPutAsideWhole() {
    const QByteArray bad = "kolvash records 1\ngame 5 1 17";
    writeFile(dir() + "/data/records.txt", bad);
    const Run run = runGame(dir(), "deal:5,take,deal:6");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("the record of games") && run.errors[0].contains("cut short"),
             qPrintable(run.errors[0]));
    const QStringList aside = QDir(dir() + "/data").entryList({"records.txt.bad-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contents(dir() + "/data/" + aside[0]), bad);
    QVERIFY(contents(dir() + "/data/records.txt").startsWith("kolvash records 1\ngame 5 0 "));
}

void KeepingTest::anUnwritableFolderIsToldOnce() {
    // A plain file where the folders should be: nothing can be made there,
    // not even by root.
    writeFile(dir() + "/blocked", "x");
    const Run run = runGame(dir() + "/blocked", "deal:4321,take,take,undo,hints");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(run.shown.startsWith("Kolvash #4321|"));
}

void KeepingTest::aSecondGameAtOnceSavesNothing() {
    QProcess* first = startChild(dir(), "deal:4321,take", true);
    first->setReadChannel(QProcess::StandardOutput);
    QVERIFY(first->waitForReadyRead(30000));
    const QByteArray kept = contents(dir() + "/state/game.txt");
    QVERIFY(kept.contains("deal 4321\n"));
    const Run second = runGame(dir(), "deal:99,take,take");
    QCOMPARE(second.status, 0);
    QCOMPARE(second.errors.size(), 1);
    QVERIFY(second.errors[0].contains("another Kolvash"));
    QCOMPARE(contents(dir() + "/state/game.txt"), kept);
    // The session's end: SIGTERM ends the first as its Quit entry does.
    first->terminate();
    const Run ended = finish(first);
    QCOMPARE(ended.status, 0);
    QCOMPARE(contents(dir() + "/state/game.txt"), kept);
    QVERIFY(!QFile::exists(dir() + "/state/game.lock"));
    // Now the first's game comes back, and is kept again.
    QVERIFY(runGame(dir(), "").shown.startsWith("Kolvash #4321|"));
}

void KeepingTest::killedAtAnyMomentLeavesAGoodFile() {
    runGame(dir(), "deal:4321");
    for (int round = 0; round < 12; ++round) {
        QProcess* child = startChild(dir(), "churn");
        QTest::qWait(300 + QRandomGenerator::global()->bounded(400));
        child->kill();
        finish(child);
        const QByteArray text = contents(dir() + "/state/game.txt");
        QVERIFY(!text.isEmpty());
        QCOMPARE(problemOf(text), QString());
        QCOMPARE(putAside(dir()), QStringList());
        const QByteArray records = contents(dir() + "/data/records.txt");
        if (!records.isEmpty())
            QVERIFY(keep::readRecordsFile({records.constData(), size_t(records.size())}).games);
    }
    // A run that ends well leaves nothing but the files themselves.
    QCOMPARE(runGame(dir(), "").errors, QStringList());
    QCOMPARE(QDir(dir() + "/state").entryList(QDir::Files), QStringList{"game.txt"});
}

// A file changed at random (bytes changed, cut, doubled) is either a good
// game or put aside whole in one line; the run after it starts clean.
void KeepingTest::fuzzedFilesAreResumedOrPutAsideWhole() {
    runGame(dir() + "/model", "deal:953,take,take,take,undo,hints,deal:954,take");
    const QString names[] = {"state/game.txt", "data/records.txt"};
    QRandomGenerator random(2612);
    for (int round = 0; round < 16; ++round) {
        const QString name = names[round % 2];
        QByteArray bytes = contents(dir() + "/model/" + name);
        QVERIFY(!bytes.isEmpty());
        const int at = static_cast<int>(random.bounded(bytes.size()));
        const int how = static_cast<int>(random.bounded(3));
        if (how == 0) bytes[at] = static_cast<char>(random.bounded(256));
        if (how == 1) bytes.truncate(at);
        if (how == 2) bytes.insert(at, bytes.mid(at, 9));
        QDir(dir() + "/state").removeRecursively();
        QDir(dir() + "/data").removeRecursively();
        writeFile(dir() + "/" + name, bytes);
        const Run run = runGame(dir(), "");
        QCOMPARE(run.status, 0);
        QVERIFY(run.errors.size() <= 1);
        const QFileInfo kept(dir() + "/" + name);
        const QStringList aside = kept.absoluteDir().entryList({kept.fileName() + ".bad-*"});
        QCOMPARE(aside.size(), run.errors.size());
        if (!aside.isEmpty()) QCOMPARE(contents(kept.absolutePath() + "/" + aside[0]), bytes);
        QCOMPARE(runGame(dir(), "").errors, QStringList());
    }
}

int occurrences(const QStringList& lines, const QString& part) {
    return static_cast<int>(lines.filter(part).size());
}

void KeepingTest::aFullDiskLeavesTheOldFilesWhole() {
    runGame(dir(), "deal:5,take,deal:6,take");
    const QByteArray game = contents(dir() + "/state/game.txt");
    const QByteArray records = contents(dir() + "/data/records.txt");
    QVERIFY(game.contains("deal 6\n") && records.contains("\ngame 5 0 "));
    // No write gets past its 64th byte, and every game and records file is
    // longer: both fail, each told once.
    const Run full = finish(
        startChild(dir(), "take,take,deal:7,take,deal:8", false, {"KEEPING_TEST_FILE_SIZE=64"}));
    QCOMPARE(full.status, 0);
    QCOMPARE(full.errors.size(), 2);
    QCOMPARE(occurrences(full.errors, "cannot keep the saved game"), 1);
    QCOMPARE(occurrences(full.errors, "cannot keep the record of games"), 1);
    QCOMPARE(contents(dir() + "/state/game.txt"), game);
    QCOMPARE(contents(dir() + "/data/records.txt"), records);
    QVERIFY(runGame(dir(), "").shown.startsWith("Kolvash #6|"));
}

void KeepingTest::aLockNoGameHoldsIsTakenOver_data() {
    QTest::addColumn<QByteArray>("lock");
    // Killed between making the lock file and writing it.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\x02 not a lock\n");
    // Written by a game that has ended (no process has that number).
    QTest::newRow("a dead game's") << QByteArray("4194305\nkolvash\n\n");
}

void KeepingTest::aLockNoGameHoldsIsTakenOver() {
    QFETCH(QByteArray, lock);
    writeFile(dir() + "/state/game.lock", lock);
    const Run run = runGame(dir(), "deal:4321,take");
    QCOMPARE(run.errors, QStringList());
    QVERIFY(contents(dir() + "/state/game.txt").contains("deal 4321\n"));
    QVERIFY(!QFile::exists(dir() + "/state/game.lock"));
}

void KeepingTest::aKillBetweenTheTwoWritesNeverRecordsAGameTwice() {
    // The run's writes: the first deal, deal 55, its pair, then deal 56
    // and the records line of 55 in some order. Killed (SIGKILL) between
    // these two.
    const Run killed =
        finish(startChild(dir(), "deal:55,take,deal:56", false, {"KOLVASH_TEST_KILL_AT_WRITE=5"}));
    QCOMPARE(killed.status, -1);
    runGame(dir(), "take,deal:57");
    const QByteArray records = contents(dir() + "/data/records.txt");
    QVERIFY(records.count("\ngame 55 ") <= 1);
    QCOMPARE(records.count("\ngame 56 0 "), 1);
}

void KeepingTest::theFirstDealIsKeptAtOnce() {
    const Run first = runGame(dir(), "");
    QCOMPARE(first.errors, QStringList());
    QVERIFY(shownFreshDeal(first.shown));
    QVERIFY(QFile::exists(dir() + "/state/game.txt"));
    QCOMPARE(runGame(dir(), "").shown, first.shown);
}

void KeepingTest::leftoversOfAKilledWriteAreRemoved() {
    writeFile(dir() + "/state/game.txt.Ab3dE9", "kolvash game 1\ndeal 3");
    writeFile(dir() + "/data/records.txt.0zYx12", "kolvash records 1\n");
    writeFile(dir() + "/state/game.txt.bad-20260101-120000", "kept aside");
    writeFile(dir() + "/state/notes.Ab3dE9", "the player's own");
    const Run run = runGame(dir(), "");
    QCOMPARE(run.errors, QStringList());
    QCOMPARE(QDir(dir() + "/state").entryList(QDir::Files),
             QStringList({"game.txt", "game.txt.bad-20260101-120000", "notes.Ab3dE9"}));
    QCOMPARE(QDir(dir() + "/data").entryList(QDir::Files), QStringList());
}

// The folder removed under a running game takes its lock along; a game
// started then keeps its files, and the first must stop saving over them.
void KeepingTest::aRemovedStateFolderStopsTheGameThatLostItsLock() {
    QProcess* first = startChild(dir(), "deal:4321,take,await,take");
    // Its first pair kept: the first game waits, writing nothing, from then on.
    QVERIFY(QTest::qWaitFor(
        [&] { return contents(dir() + "/state/game.txt").contains("deal 4321\ntaken "); }, 30000));
    QVERIFY(QDir(dir() + "/state").removeRecursively());
    const Run second = runGame(dir(), "deal:99,take");
    QCOMPARE(second.errors, QStringList());
    const QByteArray kept = contents(dir() + "/state/game.txt");
    QVERIFY(kept.contains("deal 99\n"));
    writeFile(dir() + "/go", "");
    const Run ended = finish(first);
    QCOMPARE(ended.status, 0);
    QVERIFY2(ended.errors.size() == 1, qPrintable(ended.errors.join('\n')));
    QVERIFY2(ended.errors[0].contains("game.lock was removed"), qPrintable(ended.errors[0]));
    QCOMPARE(contents(dir() + "/state/game.txt"), kept);
}

void KeepingTest::whatIsNoPlainFileIsPutAside_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("thing");
    QTest::addColumn<QString>("problem");
    for (const QString file : {"state/game.txt", "data/records.txt"}) {
        const QByteArray name = file.toLatin1();
        QTest::addRow("%s a folder", name.constData()) << file << "folder"
                                                       << "it is a folder";
        QTest::addRow("%s a link to nothing", name.constData()) << file << "dangling"
                                                                << "it is a link to nothing";
        QTest::addRow("%s a pipe", name.constData()) << file << "pipe"
                                                     << "it is no plain file";
        QTest::addRow("%s a link to /dev/zero", name.constData()) << file << "zero"
                                                                  << "it is no plain file";
        QTest::addRow("%s 70 MB", name.constData()) << file << "large"
                                                    << "it is larger than";
    }
}

void KeepingTest::whatIsNoPlainFileIsPutAside() {
    QFETCH(QString, file);
    QFETCH(QString, thing);
    QFETCH(QString, problem);
    const QString path = dir() + "/" + file;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    if (thing == "folder") QVERIFY(QDir().mkpath(path + "/inside"));
    if (thing == "dangling") QVERIFY(QFile::link(dir() + "/nowhere", path));
    if (thing == "pipe") QCOMPARE(mkfifo(name.constData(), 0600), 0);
    if (thing == "zero") QVERIFY(QFile::link("/dev/zero", path));
    if (thing == "large") {
        // Lines of a game file, far more than any game or record has.
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(70 << 20));
    }
    const Run run = runGame(dir(), "deal:4321,take,deal:4322");
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains(problem), qPrintable(run.errors[0]));
    const QFileInfo kept(path);
    const QStringList aside =
        kept.absoluteDir().entryList({kept.fileName() + ".bad-*"}, QDir::AllEntries | QDir::System);
    QCOMPARE(aside.size(), 1);
    // The next run finds files of its own in their place.
    QVERIFY(runGame(dir(), "").shown.startsWith("Kolvash #4322|"));
    QVERIFY(contents(dir() + "/data/records.txt").contains("\ngame 4321 0 "));
}

// Root writes in a folder whatever its mode: a read-only file system is the
// one folder root cannot write. That needs mount, which a container may not
// allow.
void KeepingTest::aReadOnlyStateFolderStillGivesBackTheGame() {
    runGame(dir() + "/before", "deal:4321,take,take");
    const QByteArray kept = contents(dir() + "/before/state/game.txt");
    QVERIFY(kept.contains("deal 4321\n"));
    const QString state = dir() + "/state";
    QVERIFY(QDir().mkpath(state));
    const QByteArray folder = QFile::encodeName(state);
    const bool root = geteuid() == 0;
    if (root && mount("tmpfs", folder.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("root, and no tmpfs may be mounted here");
    writeFile(state + "/game.txt", kept);
    if (root)
        QCOMPARE(mount("tmpfs", folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"),
                 0);
    else
        QCOMPARE(chmod(folder.constData(), 0555), 0);
    const Run run = runGame(dir(), "take");
    if (root)
        umount(folder.constData());
    else
        chmod(folder.constData(), 0755);
    QVERIFY2(run.shown.startsWith("Kolvash #4321|"), qPrintable(run.shown));
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("cannot write in"), qPrintable(run.errors[0]));
}

void KeepingTest::hintsShownOnceMakeTheWinAided() {
    runGame(dir(), "deal:78,hints,take,hints,win");
    const Run shown = runGame(dir(), "records");
    QCOMPARE(shown.records,
             QStringList(
                 {"RECORDS 遊んだゲーム 1、勝ち 1、一手戻すもヒントも使わない勝ち 0、最長連勝 1。",
                  "ROW 78 勝ち 0 あり なし 4"}));
}

// Deal 2 is lost by a pair the losing player's steps take: the mark moved
// one pair on tells the loss later than it came.
void KeepingTest::aLossMarkTheRulesDenyIsPutAside() {
    runGame(dir(), "deal:2,lose,take");
    const QByteArray lost = contents(dir() + "/state/game.txt");
    const qsizetype at = lost.indexOf("\nlost ");
    QVERIFY(at > 0);
    const int mark = lost.mid(at + 6, lost.indexOf('\n', at + 1) - at - 6).toInt();
    QByteArray later = lost;
    later.replace("\nlost " + QByteArray::number(mark) + "\n",
                  "\nlost " + QByteArray::number(mark + 1) + "\n");
    writeFile(dir() + "/state/game.txt", later);
    const Run run = runGame(dir(), "");
    QVERIFY(shownFreshDeal(run.shown));
    QCOMPARE(run.errors.size(), 1);
    QVERIFY2(run.errors[0].contains("but it was lost before"), qPrintable(run.errors[0]));
    QCOMPARE(contents(dir() + "/state/" + putAside(dir()).value(0)), later);
}

int main(int argc, char* argv[]) {
    useWholeScaleFactors();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 4 && arguments[1] == "--child")
        return runChild(arguments[2], arguments[3], arguments.contains("--hold"));
    KeepingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keeping_test.moc"
