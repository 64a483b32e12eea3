#include "shell/AttenteIcone.h"

#include <utility>

AttenteIcone::AttenteIcone(std::function<bool()> placee, QObject* parent)
    : QObject(parent), placee_(std::move(placee))
{
    minuterie_.setInterval(kPasMs);
    connect(&minuterie_, &QTimer::timeout, this, &AttenteIcone::pas);
}

void AttenteIcone::executer(std::function<void()> action)
{
    action_ = std::move(action);
    pasFaits_ = 0;
    minuterie_.stop();
    pas();
}

void AttenteIcone::pas()
{
    if (!action_) {
        minuterie_.stop();
        return;
    }
    if (!placee_() && pasFaits_++ < kPasMax) {
        if (!minuterie_.isActive())
            minuterie_.start();
        return;
    }
    minuterie_.stop();
    const std::function<void()> action = std::exchange(action_, nullptr);
    action();
}
