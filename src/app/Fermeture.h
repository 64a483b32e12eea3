#pragma once
#include <array>

// Where the program's close stands: one value, moved by the close's decision table only.
enum class EtatFermeture {
    EnMarche,          // running: no close asked, or the user refused it
    AttenteQuestions,  // the user's close waits for the engine's sequence, then asks its questions
    Questions,         // the quit questions are open (the clock goes on meanwhile)
    Lecteurs,          // saved; the players close on the way out
    Terminee,          // everything is done: the window may go, the program ends
};

// What can happen to the close, whatever brings it.
enum class EvenementFermeture {
    DemandeUtilisateur,   // the close button, the quit button, a close of the window
    DemandeSansPersonne,  // a stop signal or the session's end: nobody may be there to answer
    AffichagePerdu,       // the display's connection is gone: the process ends inside the toolkit
    SequencesTerminees,   // the engine's last sequence ended
    Acceptee,             // the last quit question was answered Yes
    Refusee,              // a quit question was answered No
    LecteursPartis,       // the players of the close are gone
};

inline constexpr std::array kEtatsFermeture{EtatFermeture::EnMarche, EtatFermeture::AttenteQuestions,
                                            EtatFermeture::Questions, EtatFermeture::Lecteurs,
                                            EtatFermeture::Terminee};
inline constexpr std::array kEvenementsFermeture{
    EvenementFermeture::DemandeUtilisateur, EvenementFermeture::DemandeSansPersonne,
    EvenementFermeture::AffichagePerdu,     EvenementFermeture::SequencesTerminees,
    EvenementFermeture::Acceptee,           EvenementFermeture::Refusee,
    EvenementFermeture::LecteursPartis};

// What the application does on the way to the next state.
enum class ActionFermeture {
    Rien,
    // Saves (the finished entries go first), then asks the quit questions.
    Demander,
    // Nobody answers any more: the boxes go (the close's own sequence goes on).
    AbandonnerBoites,
    // Saves, then closes the players; LecteursPartis follows once they are gone.
    Fermer,
    // Nobody answers any more: the boxes go, the engine's sequences are cut short and start
    // nothing; then as Fermer.
    AbandonnerEtFermer,
    // The snapshots' folder, the autostart entry, then the window goes.
    Finir,
    // No event loop runs any more: what a box would say goes to the standard error output,
    // the settings are written from the model, the players are killed, the lock released.
    FinImmediate,
    // The close is over but the process ends without its destructors: anything of ours left
    // is killed and the lock given back.
    Liberer,
};

struct TransitionFermeture {
    EtatFermeture suivant;
    ActionFermeture action;
};

// The close's decision table. `sequence`: an engine sequence runs now.
TransitionFermeture DeciderFermeture(EtatFermeture etat, EvenementFermeture evenement, bool sequence);
