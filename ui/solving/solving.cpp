#include "solving.h"

#include <QMetaObject>

namespace kolvash::ui {

Solving::Solving(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("solving"));
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
}

// A search under way runs to its end (the solver cannot be stopped part-way);
// its answer goes nowhere.
Solving::~Solving() {
    wanted_->store(0);
    thread_.quit();
    thread_.wait();
    // Its thread has stopped, or never started: nothing runs on it.
    delete worker_;
}

void Solving::follow(const Game& game) {
    const std::optional<Question>& question = game.question();
    const uint64_t id = question ? question->id : 0;
    wanted_->store(id);
    if (id == sent_) return;
    sent_ = id;
    if (question) decide(*question);
}

// Started with the first search, so that the window's start waits for
// nothing it does not need.
void Solving::startOnce() {
    if (!thread_.isRunning()) thread_.start();
}

// Several questions may wait in the worker's queue when moves come faster
// than answers: each one no longer wanted is skipped.
void Solving::decide(const Question& question) {
    startOnce();
    QMetaObject::invokeMethod(worker_, [this, question, wanted = wanted_] {
        if (wanted->load() != question.id) return;
        const Solution solution = solve(question.board);
        if (wanted->load() != question.id) return;
        QMetaObject::invokeMethod(
            this, [this, id = question.id, solution] { emit answered(id, solution); });
    });
}

void Solving::guide(const Board& board, int selected) {
    startOnce();
    const uint64_t ticket = ++*lastGuide_;
    QMetaObject::invokeMethod(worker_, [this, board, selected, ticket, last = lastGuide_] {
        if (last->load() != ticket) return;
        const Guide guide = clearingGuide(board, selected);
        QMetaObject::invokeMethod(
            this, [this, board, selected, guide] { emit guided(board, selected, guide); });
    });
}

} // namespace kolvash::ui
