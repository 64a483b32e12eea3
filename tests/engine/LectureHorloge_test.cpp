/*
 * Tests the recorder watch and the clock entry that the engine reads on each tick. BancLecture
 * builds a session in a given player state and starts watching /rec/a.mpg at the double clock's
 * now. regarder then passes that same now to surveillerEnregistreur. Each test sets the disk
 * sizes, active players or session fields on the doubles and checks which failure message comes
 * back and whether the watch ends.
 */
#include "engine/LectureHorloge.h"

#include "engine/Session.h"
#include "platform/Plateforme.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

namespace {
// A recorder into /rec/a.mpg, watched since the double clock's now, that has just closed.
struct BancLecture : PlateformeDoubles {
    Session session;
    explicit BancLecture(EtatLecteur etat)
    {
        session.Etat = etat;
        session.ChaineEnCours = "TF1";
        session.surveillance.commencer("/rec/a.mpg", horloge.maintenantValeur);
    }
    RapportEnregistreur regarder() { return surveillerEnregistreur(session, plateforme, horloge.maintenantValeur); }
};
}  // namespace

TEST(LectureHorloge, AClosedRecorderIsToldAsTheStateItServes)
{
    using V = SurveillanceEnregistreur::Verdict;
    struct Cas {
        EtatLecteur etat;
        std::optional<QString> programme, manuel;
    };
    // Each row gives the message expected in each slot. Only Programme fills the scheduled slot,
    // with its first flag true. Enregistrement, Differe and Pause all fill the manual slot, and
    // Differe and Pause share the same deferred message.
    const Cas cas[] = {
        {EtatLecteur::Programme, MessageEchecEnregistrement(true, "TF1", "/rec/a.mpg", 64, V::LecteurArrete), {}},
        {EtatLecteur::Enregistrement, {}, MessageEchecEnregistrement(false, "TF1", "/rec/a.mpg", 64, V::LecteurArrete)},
        {EtatLecteur::Differe, {}, MessageEchecDiffere("TF1", "/rec/a.mpg", V::LecteurArrete)},
        {EtatLecteur::Pause, {}, MessageEchecDiffere("TF1", "/rec/a.mpg", V::LecteurArrete)},
        // Watching alone records nothing: the watch is not looked at.
        {EtatLecteur::Lecture, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(valeur(c.etat));
        BancLecture b(c.etat);
        // No recorder is marked active, so the verdict is LecteurArrete, and the 64 bytes set here
        // are the 64 each expected message carries.
        b.disque.tailles["/rec/a.mpg"] = 64;
        const RapportEnregistreur r = b.regarder();
        EXPECT_EQ(r.echecProgramme, c.programme);
        EXPECT_EQ(r.echecManuel, c.manuel);
        // The watch stays on only for Lecture, the one state that reports nothing.
        EXPECT_EQ(b.session.surveillance.active(), c.etat == EtatLecteur::Lecture) << "a failure ends the watch";
    }
}

TEST(LectureHorloge, AScheduledRecorderThatEndedAtOnceIsToldWithWhatItSaidOnce)
{
    BancLecture b(EtatLecteur::Programme);
    // No file size is set for /rec/a.mpg, so the report goes by the stored cause alone, and the
    // expected message carries "(root)" rather than the raw text.
    b.session.causeEchecProgramme = "VLC is not supposed to be run as root. Sorry.";
    const RapportEnregistreur r = b.regarder();
    ASSERT_TRUE(r.echecProgramme);
    EXPECT_TRUE(r.echecProgramme->startsWith("L'enregistrement programmé de TF1 n'a pas pu commencer"));
    EXPECT_TRUE(r.echecProgramme->contains("(root)"));
    EXPECT_FALSE(r.echecProgramme->contains("/rec/a.mpg")) << "nothing was written: no file is named";
    EXPECT_TRUE(b.session.causeEchecProgramme.isEmpty()) << "told once";
}

TEST(LectureHorloge, ARunningRecorderWithAGrowingFileSaysNothing)
{
    BancLecture b(EtatLecteur::Programme);
    // An active recorder whose file has 1000 bytes counts as working.
    b.lecteurs.actifs[RoleLecteur::Enregistreur] = true;
    b.disque.tailles["/rec/a.mpg"] = 1000;
    const RapportEnregistreur r = b.regarder();
    EXPECT_FALSE(r.echecProgramme);
    EXPECT_FALSE(r.echecManuel);
    EXPECT_TRUE(b.session.surveillance.active());
}

TEST(LectureHorloge, TheEntryReadsTheFileSizeAndTakesTheShutdownOnlyWithoutAProgramAfter)
{
    BancLecture b(EtatLecteur::Programme);
    b.session.Extinction = true;
    // The end is 5000 ms past ecouleValeur, so the remaining time reads exactly 5000.
    b.session.FinEnregistrement = b.horloge.ecouleValeur + 5000;
    EntreeHorloge e = lireEntreeHorloge(b.session, b.plateforme, b.horloge.maintenantValeur);
    EXPECT_TRUE(e.extinction);
    EXPECT_EQ(e.tailleFichier, -1) << "no scheduled file yet";
    EXPECT_EQ(e.resteEnregistrementMs, 5000);

    // With p.AUTR set, the entry reports a program after and drops the shutdown, even though
    // Extinction is still true.
    b.session.parametres.p.AUTR = true;
    b.session.FichierEnregistre = "/rec/b.mpg";
    b.disque.tailles["/rec/b.mpg"] = 42;
    e = lireEntreeHorloge(b.session, b.plateforme, b.horloge.maintenantValeur);
    EXPECT_FALSE(e.extinction);
    EXPECT_TRUE(e.programmeApres);
    EXPECT_EQ(e.tailleFichier, 42);
}
