/*
 * Two helpers that read the session and the platform. surveillerEnregistreur checks the running
 * recorder and its file, and turns a failure verdict into a message. The message goes in the
 * report's first slot for a scheduled recording and in the second slot otherwise.
 * lireEntreeHorloge copies session values and disk and clock readings into one EntreeHorloge.
 */
#include "engine/LectureHorloge.h"

#include "engine/EtatLecteur.h"
#include "engine/Session.h"
#include "platform/Plateforme.h"

#include <utility>

RapportEnregistreur surveillerEnregistreur(Session& session, Plateforme& plateforme, const QDateTime& maintenant)
{
    SurveillanceEnregistreur& s = session.surveillance;
    const bool differe = enDiffere(session.Etat);
    // There is nothing to check unless the watch is active and the state has a recording or
    // time-shift running.
    if (!s.active() || !(avecEnregistrement(session.Etat) || differe))
        return {};
    const QString fichier = s.fichier();
    // The role checked follows the state: the time-shift recorder in time-shift, the plain
    // recorder otherwise.
    const RoleLecteur role = differe ? RoleLecteur::DiffereEnregistreur : RoleLecteur::Enregistreur;
    const auto verdict =
        s.verifier(plateforme.lecteurs.enCours(role), plateforme.disque.tailleFichier(fichier), maintenant);
    if (verdict == SurveillanceEnregistreur::Verdict::Normal)
        return {};
    const QString chaine = session.ChaineEnCours;
    const std::int64_t taille = plateforme.disque.tailleFichier(fichier);
    if (enProgramme(session.Etat)) {
        // The cause left by a player failure on a scheduled recording is taken and cleared, so it
        // is reported only once.
        const QString raison = std::exchange(session.causeEchecProgramme, QString());
        return {MessageEchecEnregistrement(true, chaine, fichier, taille, verdict, raison), std::nullopt};
    }
    return {std::nullopt, differe ? MessageEchecDiffere(chaine, fichier, verdict)
                                  : MessageEchecEnregistrement(false, chaine, fichier, taille, verdict)};
}

EntreeHorloge lireEntreeHorloge(const Session& session, Plateforme& plateforme, const QDateTime& maintenant)
{
    const Parametres& reglages = session.parametres.p;
    EntreeHorloge e;
    e.maintenant = maintenant;
    if (session.FinEnregistrement)
        e.resteEnregistrementMs = *session.FinEnregistrement - plateforme.horloge.ecouleMs();
    e.chaines = session.chaines.noms();
    e.fichierEnregistre = session.FichierEnregistre;
    e.tailleFichier =
        session.FichierEnregistre.isEmpty() ? -1 : plateforme.disque.tailleFichier(session.FichierEnregistre);
    e.texteTaille = session.texteTaille;
    e.programmeApres = reglages.AUTR;
    e.programme = reglages.AUTP;
    e.argumentsProgramme = reglages.AUTL;
    // The shutdown flag is dropped whenever AUTR is set.
    e.extinction = session.Extinction && !reglages.AUTR;
    return e;
}
