#include "platform/reel/GuetteurEchecs.h"

#include "platform/reel/Recolteur.h"

#include <QTimer>

#include <sys/wait.h>

GuetteurEchecs::GuetteurEchecs(int debutMs, QObject* parent)
    : QObject(parent), debutMs_(debutMs), minuterie_(new QTimer(this))
{
    // Nobody has to ask whether a player runs for its failure to be seen.
    minuterie_->setInterval(kPeriodeMs);
    connect(minuterie_, &QTimer::timeout, this, [this] { guetter(); });
}

bool GuetteurEchecs::guette(RoleLecteur role)
{
    switch (role) {
    case RoleLecteur::Regarder:
    case RoleLecteur::DiffereEnregistreur:
    case RoleLecteur::DiffereLecteur:
    case RoleLecteur::Enregistreur:
        return true;
    case RoleLecteur::Fichier:
    case RoleLecteur::Reinitialisation:
        break;
    }
    return false;
}

void GuetteurEchecs::suivre(qint64 pid, RoleLecteur role, int erreurs)
{
    Suivi s{pid, role, {}, std::make_shared<DernieresLignes>(), nullptr};
    s.depuis.start();
    // The end of its output comes with its own end: looked at then rather than at the next round.
    if (erreurs >= 0)
        s.lecture = new LectureErreurs(erreurs, s.lignes, Suite<>(this, [this] {
            QTimer::singleShot(0, this, [this] { guetter(); });
        }));
    suivis_.push_back(std::move(s));
    if (!minuterie_->isActive())
        minuterie_->start();
}

void GuetteurEchecs::oublier(qint64 pid)
{
    std::erase_if(suivis_, [pid](const Suivi& s) { return s.pid == pid; });
}

void GuetteurEchecs::guetter()
{
    Recolteur::instance().recolter();
    std::vector<EchecLecteur> echecs;
    std::erase_if(suivis_, [&](Suivi& s) {
        const auto statut = Recolteur::instance().statut(pid_t(s.pid));
        if (!statut)
            return s.depuis.elapsed() > debutMs_;
        // What it wrote before its end may still be in the pipe.
        if (s.lecture)
            s.lecture->lire();
        // Status 0 and no error: the user closed its window.
        if (!WIFEXITED(*statut) || WEXITSTATUS(*statut) != 0 || s.lignes->erreurVue())
            echecs.push_back({s.role, s.lignes->texte()});
        return true;
    });
    if (suivis_.empty())
        minuterie_->stop();
    // Told outside this round: whoever hears it may start another player.
    for (auto& e : echecs)
        QTimer::singleShot(0, this, [this, e] { echec_(e); });
}
