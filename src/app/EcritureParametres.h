#pragma once
#include "core/FichierParametres.h"
#include "engine/Sauvegarde.h"

class EtatFenetre;
class Moteur;
struct Plateforme;
struct Session;

// The settings file rewritten whole, with what the session and the window hold now (the last
// channel, the schedule, the window's place), as every save of the program does it.
class EcritureParametres : public Sauvegarde {
public:
    EcritureParametres(Session& session, Plateforme& plateforme, Moteur& moteur, const EtatFenetre& fenetre)
        : session_(session), plateforme_(plateforme), moteur_(moteur), fenetre_(fenetre)
    {
    }
    bool EcrireParametres() override;
    // The file alone, from the model: nothing is shown and no signal goes to the window (the
    // end of a program whose display is gone). False when it could not be written.
    bool ecrireFichier();
    // Start-up read the settings file: a save that would write the same text leaves it alone.
    void fichierLu(const QByteArray& texte);
    // A close saves more than once: a failure is told once per close.
    void debutFermeture() { fermeture_ = true; }
    void finFermeture()
    {
        fermeture_ = false;
        echecSignale_ = false;
    }

private:
    Session& session_;
    Plateforme& plateforme_;
    Moteur& moteur_;
    const EtatFenetre& fenetre_;
    FichierParametresConnu connu_;
    bool fermeture_ = false;
    bool echecSignale_ = false;
};
