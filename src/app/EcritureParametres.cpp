/*
 * Builds the settings file's content from the live session and the window's position, writes it,
 * and decides how a failed write is reported. EcrireParametres calls ecrireFichier, then shows a
 * warning, resets the re-broadcast toggle, refreshes the toggles and rebuilds the player options.
 * fichierLu stores what start-up read in connu_, which every later write receives.
 */
#include "app/EcritureParametres.h"

#include "core/FichierParametres.h"
#include "engine/CommandesLecteur.h"
#include "engine/Moteur.h"
#include "engine/Session.h"
#include "platform/Plateforme.h"
#include "engine/EtatFenetre.h"

bool EcritureParametres::ecrireFichier()
{
    Session& s = session_;
    // With no channel list at hand the remembered channel stays as it was read.
    if (s.chaineSelectionnee >= 0)
        s.parametres.chaine = s.nomChaineSelectionnee();
    else if (!s.chaines.estVide())
        s.parametres.chaine.clear();
    s.parametres.programmes = s.programmes.textes();
    const QPoint pos = fenetre_.position();
    s.parametres.pos1 = pos.x();
    s.parametres.pos2 = pos.y();
    return EcrireFichierParametres(s.cheminParametres(), s.parametres, &connu_);
}

bool EcritureParametres::EcrireParametres()
{
    Session& s = session_;
    const bool ok = ecrireFichier();
    // Outside a close every failure is shown; during a close the first failure sets echecSignale_
    // to true, so later saves of that close stay silent until finFermeture clears it.
    if (!ok && !(fermeture_ && echecSignale_)) {
        echecSignale_ = fermeture_;
        plateforme_.dialogues.exclamation(kMessageEchecParametres);
    }
    // After a save the re-broadcast toggle follows its option again.
    s.TV = s.parametres.p.FRPL;
    moteur_.afficherBascules();
    s.OptionsVLC = ::OptionsVLC(s.DossierEnregistrement, s.parametres.p.ZOOM);
    return ok;
}

void EcritureParametres::fichierLu(const QByteArray& texte)
{
    connu_ = ConnaitreFichierParametres(session_.cheminParametres(), texte);
}
