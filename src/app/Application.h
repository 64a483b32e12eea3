#pragma once
#include "app/Cablage.h"
#include "app/Composition.h"
#include "app/Demarrage.h"
#include "app/Fermeture.h"

#include <QStringList>
#include <functional>
#include <optional>

class EtatFenetre;
class Fond;
struct Plateforme;

// The application object: it composes the engine's parts with the main window it is given
// and runs the start-up, the saves, the shut-down and the 10-second clock's entry. Its parts
// are its own: the wiring is handed what it connects.
class Application {
public:
    Application(Plateforme& plateforme, Fond& fond);
    ~Application();

    // Start-up. It goes on over the answers it waits for (the channel list's check); `fin` is
    // told once it is over: false when the program must end now (nothing saved, no window
    // shown). Returns that outcome when start-up ended within the call, nothing while it waits.
    std::optional<bool> Form_Load(const QStringList& arguments, std::function<void(bool continuer)> fin = {});
    bool demarreMinimise() const { return demarreMinimise_; }
    // Start-up has written the settings file: from then on a close saves them.
    bool parametresEcrits() const { return parametresEcrits_; }

    // Rewrites the settings file whole. False (and the user told) when it could not be written.
    bool EcrireParametres();

    // Everything that happens to the close goes through here, in the order it happens: the
    // close's decision table gives the next state and what is done on the way.
    void evenementFermeture(EvenementFermeture evenement);
    EtatFermeture fermeture() const { return fermeture_; }

    // A close of the window (`parUtilisateur`: the user's, else the session's end). True when
    // the window may go now; else it is closed again once the answers came and the players
    // are gone.
    bool Form_QueryUnload(bool parUtilisateur = true);
    // A stop signal or the session's end: nobody may be there to answer, so the open boxes go
    // and what would be shown goes to the standard error output; a sequence under way is cut
    // short; then the close (saved, players closed, the lock given back).
    void fermerSansPersonne() { evenementFermeture(EvenementFermeture::DemandeSansPersonne); }
    // The display's connection is gone and the process is ending inside the toolkit: no event
    // loop runs, no widget may be read. What the close still owes is done at once.
    void finSansAffichage() { evenementFermeture(EvenementFermeture::AffichagePerdu); }
    // The close ran out of time: the program ends now, leaving none of our players, nor the pid
    // file or the time-shift buffer, behind.
    void finForcee();

    // The 10-second timer fired, or the engine asks for a tick. The tick never runs in the
    // middle of an engine sequence (players closing, time-shift buffering): the engine then
    // owes it. A box left open never holds it.
    void Horloge_Timer();
    // A double-click on a channel: watched in the remote-control form, shown live in the
    // media pane in the normal window.
    void Chaines_DblClick();
    // The side pane's steps run: they hold an engine operation until their end.
    void debutAnimation();
    void finAnimation();

    // Creates or removes the session's autostart entry as the option `AUTO` says (every close
    // does it; the options' "OK" too, when the option changed).
    void ecrireDemarrageAutomatique();

    // The engine's parts, for tests that drive a controller directly.
    Composition& parties() { return c_; }

private:
    void terminerDemarrage(bool continuer);
    void executer(ActionFermeture action);
    // The user's close: the quit questions, each once the one before was answered Yes.
    void poserQuestions(int etape);
    // Saves, then closes the players; LecteursPartis follows once they are gone.
    void fermer();
    void finir();
    void finImmediate();
    void fermerFenetre();
    void nettoyerInstantanes();
    void supprimerTemporaires();

    Plateforme& plateforme_;
    Fond& fond_;
    EtatFenetre& fenetre_;
    Composition c_;
    Demarrage demarrage_;
    // What the wiring was handed: its connections refer to it for the whole run.
    const Assemblage assemblage_;
    std::function<void(bool)> finDemarrage_;
    std::optional<bool> issueDemarrage_;
    bool demarreMinimise_ = false;
    bool parametresEcrits_ = false;
    EtatFermeture fermeture_ = EtatFermeture::EnMarche;
    std::optional<Moteur::Operation> animation_;
};
