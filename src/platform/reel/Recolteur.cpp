/*
 * Keeps one process-wide list of child pids and polls them with non-blocking waitpid from a timer
 * that runs only while some remain. Each exit status goes into a bounded history, where statut()
 * looks it up.
 */
#include "platform/reel/Recolteur.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <sys/wait.h>

Recolteur& Recolteur::instance()
{
    static Recolteur r;
    return r;
}

void Recolteur::ajouter(pid_t pid)
{
    // A recycled pid: how its earlier child ended says nothing of this one.
    std::erase_if(fins_, [pid](const auto& f) { return f.first == pid; });
    enfants_.push_back(pid);
    armer();
}

void Recolteur::recolter()
{
    std::erase_if(enfants_, [this](pid_t pid) {
        int statut = 0;
        const pid_t r = ::waitpid(pid, &statut, WNOHANG);
        if (r == pid) {
            fins_.emplace_back(pid, statut);
            // Only the kFins (64) latest ends are kept, so the 65th drops the oldest.
            if (fins_.size() > kFins)
                fins_.pop_front();
        }
        // ECHILD means the pid can no longer be waited for, so it is dropped without a status.
        return r == pid || (r < 0 && errno == ECHILD);
    });
    if (enfants_.empty() && minuterie_)
        minuterie_->stop();
}

std::optional<int> Recolteur::statut(pid_t pid) const
{
    const auto it = std::find_if(fins_.rbegin(), fins_.rend(), [pid](const auto& f) { return f.first == pid; });
    if (it == fins_.rend())
        return std::nullopt;
    return it->second;
}

void Recolteur::armer()
{
    if (!minuterie_) {
        auto* app = QCoreApplication::instance();
        // Without an application, or off its thread, no timer is made, and the pid waits in
        // enfants_ for an explicit recolter().
        if (!app || QThread::currentThread() != app->thread())
            return;
        // Owned by the application object, so that it goes before the event loop does.
        minuterie_ = new QTimer(app);
        minuterie_->setInterval(kPeriode);
        QObject::connect(minuterie_, &QTimer::timeout, minuterie_, [this] { recolter(); });
    }
    if (!minuterie_->isActive())
        minuterie_->start();
}
