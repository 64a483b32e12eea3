#include "app/Fermeture.h"

TransitionFermeture DeciderFermeture(EtatFermeture etat, EvenementFermeture evenement, bool sequence)
{
    using E = EtatFermeture;
    using V = EvenementFermeture;
    using A = ActionFermeture;
    const TransitionFermeture reste{etat, A::Rien};

    // Whatever stands, a display gone leaves no event loop to finish in; a close that is over
    // only gives its lock back before the process goes.
    if (evenement == V::AffichagePerdu)
        return {E::Terminee, etat == E::Terminee ? A::Liberer : A::FinImmediate};

    switch (etat) {
    case E::EnMarche:
        if (evenement == V::DemandeUtilisateur)
            // A sequence (players closing, the time-shift buffer) is let finish before asking.
            return sequence ? TransitionFermeture{E::AttenteQuestions, A::Rien}
                            : TransitionFermeture{E::Questions, A::Demander};
        if (evenement == V::DemandeSansPersonne)
            return {E::Lecteurs, A::AbandonnerEtFermer};
        return reste;
    case E::AttenteQuestions:
        if (evenement == V::SequencesTerminees)
            return {E::Questions, A::Demander};
        if (evenement == V::DemandeSansPersonne)
            return {E::Lecteurs, A::AbandonnerEtFermer};
        return reste;
    case E::Questions:
        if (evenement == V::Acceptee)
            return {E::Lecteurs, A::Fermer};
        if (evenement == V::Refusee)
            return {E::EnMarche, A::Rien};
        // Nobody answers a stop signal's questions: their boxes go.
        if (evenement == V::DemandeSansPersonne)
            return {E::Lecteurs, A::AbandonnerEtFermer};
        return reste;
    case E::Lecteurs:
        if (evenement == V::LecteursPartis)
            return {E::Terminee, A::Finir};
        // A stop signal during the user's close: what is still open goes unanswered.
        if (evenement == V::DemandeSansPersonne)
            return {E::Lecteurs, A::AbandonnerBoites};
        // A late answer (a "Non" given as the signal came) changes nothing any more.
        return reste;
    case E::Terminee:
        return reste;
    }
    return reste;
}
