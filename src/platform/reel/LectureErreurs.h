#pragma once
#include "platform/Suite.h"
#include "platform/reel/DernieresLignes.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

// Drains a player's error output as it comes, so that a chatty player never blocks on a
// full pipe, and keeps its last lines in `lignes`. It lives until the player's end of the
// pipe is closed, owned by the application object: a player may outlive the LecteursVlc
// that started it and must still be read.
class LectureErreurs : public QObject {
public:
    static constexpr qsizetype kMorceau = 64 * 1024;
    static constexpr int kMorceauxParTour = 16;   // then the event loop gets its turn back

    // Takes `fd`, non-blocking. `finie` is told once the output is over.
    LectureErreurs(int fd, std::shared_ptr<DernieresLignes> lignes, Suite<> finie);
    ~LectureErreurs() override;

    // Reads what the pipe holds now (up to kMorceauxParTour pieces).
    void lire();

private:
    void finir();

    int fd_;
    std::shared_ptr<DernieresLignes> lignes_;
    Suite<> finie_;
    QSocketNotifier* avis_ = nullptr;
};
