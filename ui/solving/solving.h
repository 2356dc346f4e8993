// Decides the game's questions on a thread apart from the window's: the
// window hands on each new question after a move, and the answer comes back
// as a signal on the window's thread, to be given to the game.
#pragma once

#include "game.h"
#include "guide.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

namespace kolvash::ui {

class Solving : public QObject {
    Q_OBJECT

public:
    explicit Solving(QObject* parent = nullptr);
    ~Solving() override;

    // Starts on the game's question when it is a new one. A question the game
    // no longer asks is given up: not started when still waiting, and its
    // answer never sent when it was already under way.
    void follow(const Game& game);
    // The clearing key's search, with the selected tile or kNoTile; one asked
    // later supersedes it while it still waits.
    void guide(const Board& board, int selected);

signals:
    void answered(uint64_t id, const kolvash::Solution& solution);
    void guided(const kolvash::Board& board, int selected, const kolvash::Guide& guide);

private:
    void decide(const Question& question);
    void startOnce();

    QThread thread_;
    QObject* worker_ = nullptr;
    // The question the window waits for, 0 for none; read by the worker.
    std::shared_ptr<std::atomic<uint64_t>> wanted_ = std::make_shared<std::atomic<uint64_t>>(0);
    // The last question handed on.
    uint64_t sent_ = 0;
    // The last clearing search asked.
    std::shared_ptr<std::atomic<uint64_t>> lastGuide_ = std::make_shared<std::atomic<uint64_t>>(0);
};

} // namespace kolvash::ui
