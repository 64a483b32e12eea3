/*
 * Builds one run's engine parts in declaration order, so the session and the engine exist before
 * the controllers given them; the clock fires every 10 seconds.
 */
#include "app/Composition.h"

Composition::Composition(Plateforme& p, EtatFenetre& fenetre)
    : moteur(session, p),
      ecriture(session, p, moteur, fenetre),
      transport(session, moteur, p),
      enregistrement(session, moteur, p),
      programmation(session, moteur, p, ecriture),
      favoris(session, moteur, p, fenetre, ecriture),
      guide(session, moteur, p, fenetre),
      options(session, p, fenetre, ecriture),
      medias(session, moteur, p, fenetre)
{
    horloge.setObjectName("Horloge");
    horloge.setInterval(10000);
}
