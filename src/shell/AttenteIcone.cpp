/*
 * Each step asks the probe once, then either rearms the single-shot timer or takes the action out
 * and runs it.
 */
#include "shell/AttenteIcone.h"

#include <utility>

AttenteIcone::AttenteIcone(std::function<bool()> placee, QObject* parent)
    : QObject(parent), placee_(std::move(placee))
{
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(kPasMs);
    connect(&minuterie_, &QTimer::timeout, this, &AttenteIcone::pas);
}

void AttenteIcone::executer(std::function<void()> action)
{
    action_ = std::move(action);
    pasFaits_ = 0;
    pas();
}

void AttenteIcone::pas()
{
    // The forty-first negative answer, about two seconds after the first check, runs the action
    // anyway.
    if (!placee_() && pasFaits_++ < kPasMax) {
        minuterie_.start();
        return;
    }
    minuterie_.stop();  // a step still due would find nothing to run
    const std::function<void()> action = std::exchange(action_, nullptr);
    action();
}
