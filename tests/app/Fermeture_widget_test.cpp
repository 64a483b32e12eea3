// The close walked through every state it declares and every event it can meet: what each
// leaves behind (the close's state, the players, the save, the lock, what still records) is
// written here, not read from the close's own table.
#include "app/Fermeture.h"
#include "engine/EnregistrementManuel.h"
#include "engine/Transport.h"
#include "support/BancApplication.h"

#include <gtest/gtest.h>

#include <map>

namespace {
using E = EtatFermeture;
using V = EvenementFermeture;

struct BancFermeture : BancApplication {
    BancFermeture()
    {
        installerVlc();
        ecrire("Kelmor.cfg", playlist({"TF1", "M6"}));
        ecrire("Kelmor.ini", "MONO=0\nCHA0=1\nCHA1=TF1\nPROG=[A] 10/12/2026 20:00 - 21:00 > TF1 (1)\n");
        EXPECT_TRUE(demarrer());
        app->parties().enregistrement.Rec_Click();
        EXPECT_TRUE(lecteurs.enCours(RoleLecteur::Enregistreur));
        dialogues.messages.clear();
        // Every wait and every close takes its time, and nobody answers unless the test does.
        horloge.immediat = false;
        lecteurs.fermeturesDifferees = true;
        dialogues.retenir = true;
    }
    Composition& c() { return app->parties(); }
    void regler() { EXPECT_TRUE(attendreSequences()) << "a sequence never ended"; }
    void amener(E etat)
    {
        switch (etat) {
        case E::EnMarche:
            break;
        case E::AttenteQuestions:
            // A keystroke's wait is under way when the user closes.
            c().transport.Snap_Click();
            ASSERT_TRUE(c().moteur.operationEnCours());
            EXPECT_FALSE(app->Form_QueryUnload(true));
            break;
        case E::Questions:
            EXPECT_FALSE(app->Form_QueryUnload(true));
            EXPECT_EQ(dialogues.retenues(), 1);
            break;
        case E::Lecteurs:
            app->fermerSansPersonne();
            break;
        case E::Terminee:
            app->fermerSansPersonne();
            regler();
            break;
        }
        ASSERT_EQ(app->fermeture(), etat);
    }
    void provoquer(V evenement)
    {
        switch (evenement) {
        case V::DemandeUtilisateur:
            app->Form_QueryUnload(true);
            break;
        case V::DemandeSansPersonne:
            app->fermerSansPersonne();
            break;
        case V::AffichagePerdu:
            app->finSansAffichage();
            break;
        default:
            // What the engine, the boxes and the players tell reaches the close's entry so.
            app->evenementFermeture(evenement);
            break;
        }
    }
};

struct Issue {
    E apres;              // once every wait has run
    bool lecteursFermes;  // no player of ours runs
    bool sauve;           // the channel chosen just before is in the settings file
    bool verrou;          // the lock was given back at once
    bool enregistre;      // the manual recording still runs (and shows)
};

const char* nom(E e)
{
    static const char* noms[] = {"EnMarche", "AttenteQuestions", "Questions", "Lecteurs", "Terminee"};
    return noms[int(e)];
}
const char* nom(V v)
{
    static const char* noms[] = {"DemandeUtilisateur", "DemandeSansPersonne", "AffichagePerdu", "SequencesTerminees",
                                 "Acceptee",           "Refusee",             "LecteursPartis"};
    return noms[int(v)];
}
}  // namespace

TEST(Fermeture, EveryEventInEveryStateOfTheCloseLeavesWhatItShould)
{
    // Running: only the user's close (it asks) and the endings without anybody act.
    const Issue marche{E::EnMarche, false, false, false, true};
    const Issue questions{E::Questions, false, true, false, true};
    const Issue ferme{E::Terminee, true, true, false, false};
    const Issue tue{E::Terminee, true, true, true, false};
    // Once the players close, the save is behind: what comes then saves nothing more.
    const Issue fini{E::Terminee, true, false, false, false};
    const std::map<std::pair<E, V>, Issue> attendu{
        {{E::EnMarche, V::DemandeUtilisateur}, questions},
        {{E::EnMarche, V::DemandeSansPersonne}, ferme},
        {{E::EnMarche, V::AffichagePerdu}, tue},
        {{E::EnMarche, V::SequencesTerminees}, marche},
        {{E::EnMarche, V::Acceptee}, marche},
        {{E::EnMarche, V::Refusee}, marche},
        {{E::EnMarche, V::LecteursPartis}, marche},
        // Waiting for the keystroke's end, then asking: each event leaves the questions open.
        {{E::AttenteQuestions, V::DemandeUtilisateur}, questions},
        {{E::AttenteQuestions, V::DemandeSansPersonne}, ferme},
        {{E::AttenteQuestions, V::AffichagePerdu}, tue},
        {{E::AttenteQuestions, V::SequencesTerminees}, questions},
        {{E::AttenteQuestions, V::Acceptee}, questions},
        {{E::AttenteQuestions, V::Refusee}, questions},
        {{E::AttenteQuestions, V::LecteursPartis}, questions},
        // The questions saved before they were asked.
        {{E::Questions, V::DemandeUtilisateur}, {E::Questions, false, false, false, true}},
        {{E::Questions, V::DemandeSansPersonne}, ferme},
        {{E::Questions, V::AffichagePerdu}, tue},
        {{E::Questions, V::SequencesTerminees}, {E::Questions, false, false, false, true}},
        {{E::Questions, V::Acceptee}, ferme},
        {{E::Questions, V::Refusee}, marche},
        {{E::Questions, V::LecteursPartis}, {E::Questions, false, false, false, true}},
        // The players close after a stop signal: a late answer ("Non" given as the signal came)
        // changes nothing, the display's loss saves and gives the lock back at once.
        {{E::Lecteurs, V::DemandeUtilisateur}, fini},
        {{E::Lecteurs, V::DemandeSansPersonne}, fini},
        {{E::Lecteurs, V::AffichagePerdu}, tue},
        {{E::Lecteurs, V::SequencesTerminees}, fini},
        {{E::Lecteurs, V::Acceptee}, fini},
        {{E::Lecteurs, V::Refusee}, fini},
        {{E::Lecteurs, V::LecteursPartis}, fini},
        // Over: only the lock, should the display go before the process does.
        {{E::Terminee, V::DemandeUtilisateur}, fini},
        {{E::Terminee, V::DemandeSansPersonne}, fini},
        {{E::Terminee, V::AffichagePerdu}, {E::Terminee, true, false, true, false}},
        {{E::Terminee, V::SequencesTerminees}, fini},
        {{E::Terminee, V::Acceptee}, fini},
        {{E::Terminee, V::Refusee}, fini},
        {{E::Terminee, V::LecteursPartis}, fini},
    };
    for (const E etat : kEtatsFermeture)
        for (const V evenement : kEvenementsFermeture) {
            SCOPED_TRACE(std::string(nom(etat)) + " + " + nom(evenement));
            const auto it = attendu.find({etat, evenement});
            ASSERT_NE(it, attendu.end()) << "no outcome written for this pair";
            const Issue& a = it->second;
            BancFermeture b;
            b.amener(etat);
            // The channel chosen last, just before: a save from now on writes it.
            b.c().moteur.Chaines_Click(1);
            b.provoquer(evenement);
            b.regler();
            EXPECT_EQ(b.app->fermeture(), a.apres);
            EXPECT_EQ(b.lecteurs.aucunEnCours(), a.lecteursFermes);
            EXPECT_EQ(b.lire("Kelmor.ini").contains("\nCHA1=M6\n"), a.sauve);
            EXPECT_EQ(b.instance.liberee, a.verrou);
            EXPECT_EQ(b.c().session.Etat == EtatLecteur::Enregistrement && b.lecteurs.enCours(RoleLecteur::Enregistreur),
                      a.enregistre);
            if (a.apres == E::Terminee && a.verrou) {
                EXPECT_GT(b.lecteurs.tuages, 0) << "the players are killed at once";
            }
        }
}

TEST(Fermeture, AFailedSaveIsToldOnceInOneCloseAndAgainInTheNext)
{
    BancFermeture b;
    b.dialogues.retenir = false;
    QFile::remove(b.programme() + "Kelmor.ini");
    QDir().mkpath(b.programme() + "Kelmor.ini/dossier");
    // The first close, refused: saved before the questions, told once.
    b.dialogues.reponses = {false};
    EXPECT_FALSE(b.app->Form_QueryUnload(true));
    EXPECT_EQ(b.dialogues.textes().count(kMessageEchecParametres), 1);
    // The next one tells it again, once, although it saves before and after its questions.
    b.dialogues.messages.clear();
    b.dialogues.reponses = {true, true};
    b.app->Form_QueryUnload(true);
    b.regler();
    EXPECT_EQ(b.app->fermeture(), E::Terminee);
    EXPECT_EQ(b.dialogues.textes().count(kMessageEchecParametres), 1);
}

TEST(Fermeture, AForcedExitKillsThePlayersAndRemovesTheBufferUnlessTheUserKeepsIt)
{
    for (const bool garder : {false, true}) {
        SCOPED_TRACE(garder ? "TIME=1" : "TIME=0");
        BancFermeture b;
        b.c().session.parametres.p.TIME = garder;
        const QString tampon = b.c().session.DossierEnregistrement + "TimeShift.mpg";
        {
            QFile f(tampon);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("buffer");
        }
        // The players never go: the close runs out of time.
        b.app->fermerSansPersonne();
        EXPECT_EQ(b.app->fermeture(), E::Lecteurs);
        b.app->finForcee();
        EXPECT_GT(b.lecteurs.tuages, 0);
        EXPECT_EQ(QFile::exists(tampon), garder);
    }
}
