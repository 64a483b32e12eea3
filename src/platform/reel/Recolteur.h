#pragma once
#include <QPointer>
#include <QTimer>

#include <deque>
#include <optional>
#include <sys/types.h>
#include <utility>
#include <vector>

// Players are children of ours: each one that ends is reaped here, by its own pid
// (never waitpid(-1), which would take the exit status of QProcess's children), so that no
// zombie is left. A timer of the event loop does it while some run; the checks and the
// reaper of LecteursVlc do it too. A player outliving its LecteursVlc is still reaped.
// How each one ended is kept for a while, so that whoever reaped it, its LecteursVlc can
// tell a failure from a close.
class Recolteur {
public:
    static Recolteur& instance();

    void ajouter(pid_t pid);
    void recolter();
    // The waitpid status of that child once reaped; nothing while it runs, or when it is
    // not a child of ours or one of the kFins last reaped.
    std::optional<int> statut(pid_t pid) const;

private:
    Recolteur() = default;
    void armer();

    static constexpr int kPeriode = 1000;
    static constexpr size_t kFins = 64;
    std::vector<pid_t> enfants_;
    std::deque<std::pair<pid_t, int>> fins_;  // the most recent last
    QPointer<QTimer> minuterie_;
};
