#pragma once
#include "platform/Lecteurs.h"
#include "platform/reel/DernieresLignes.h"
#include "platform/reel/LectureErreurs.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QTimer;

// Watches the players that must not fail at once (watching, recording, time-shift) for
// their first debutMs: one that ends on its own meanwhile with a non-zero status, by a
// signal or after writing an error is told to `echec`, once, from the event loop, with
// the last lines of its error output. Ends are known from the Recolteur's statuses, so a
// failure is seen whoever reaped the player and even after LecteursVlc forgot it. A
// player sent away by us is no longer watched.
class GuetteurEchecs : public QObject {
public:
    static constexpr int kPeriodeMs = 200;

    GuetteurEchecs(int debutMs, QObject* parent);

    static bool guette(RoleLecteur role);
    void surveiller(Suite<EchecLecteur> echec) { echec_ = std::move(echec); }
    // Watches that player from now on; `erreurs` is the read end of its error output,
    // now ours (-1 when none).
    void suivre(qint64 pid, RoleLecteur role, int erreurs);
    void oublier(qint64 pid);

private:
    struct Suivi {
        qint64 pid = 0;
        RoleLecteur role = RoleLecteur::Regarder;
        QElapsedTimer depuis;
        std::shared_ptr<DernieresLignes> lignes;
        QPointer<LectureErreurs> lecture;
    };
    void guetter();

    int debutMs_;
    std::vector<Suivi> suivis_;
    QTimer* minuterie_;
    Suite<EchecLecteur> echec_;
};
