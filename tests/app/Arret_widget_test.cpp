/*
 * Drives the close path of the real application (Form_QueryUnload, the Quit button and
 * fermerSansPersonne) through the BancApplication bench, whose dialogs take their answers from
 * dialogues.reponses in order. Each test starts an application with a two-channel list and,
 * optionally, a settings file. It then sets the session state or puts files on disk, and checks
 * several results: which questions were asked and in what order, how many times the players were
 * fully closed, what Kelmor.ini holds afterwards, and what became of the TMP snapshot folder and
 * the autostart entry.
 */
#include "core/FichierParametres.h"
#include "engine/EnregistrementManuel.h"
#include "engine/Programmation.h"
#include "support/BancApplication.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {
// Asked first when the session is recording; the tests compare it word for word with
// dialogues.textes().
const QString kQuestionEnregistrement =
    "L'enregistrement en cours va être interrompu.\n\nSouhaitez-vous réellement quitter Kelmor ?";
// Asked when an entry is scheduled or running; when the session is also recording it comes second,
// after kQuestionEnregistrement.
const QString kQuestionProgrammes =
    "Des enregistrements sont programmés ou en cours.\n\nSouhaitez-vous réellement quitter Kelmor ?";

// Installs the player and a two-channel list so that start-up asks nothing about them. The
// settings file is written only when ini is not empty, so demarre() runs on defaults. Start-up's
// messages are cleared so that a test sees only what the close says. The bench is returned by
// unique_ptr so that one test can hold several at once.
std::unique_ptr<BancApplication> demarre(const QByteArray& ini = {})
{
    auto b = std::make_unique<BancApplication>();
    b->installerVlc();
    b->ecrire("Kelmor.cfg", BancApplication::playlist({"TF1", "M6"}));
    if (!ini.isEmpty())
        b->ecrire("Kelmor.ini", ini);
    // EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions returning
    // void.
    EXPECT_TRUE(b->demarrer());
    b->dialogues.messages.clear();
    return b;
}
}  // namespace

TEST(Arret, RefusingTheFirstQuestionStopsNothingAndAsksAgainLater)
{
    // MONO=0 with an [A] entry gives the second question a reason; forcing Etat to Enregistrement
    // adds the recording question in front of it.
    auto b = demarre("MONO=0\nPROG=[A] 10/12/2026 20:00 - 21:00 > TF1 (1)\n");
    b->app->parties().session.Etat = EtatLecteur::Enregistrement;
    // One refusal: the first question stops the close, so the second is never reached and no
    // player is closed.
    b->dialogues.reponses = {false};
    EXPECT_FALSE(b->app->Form_QueryUnload(true));
    EXPECT_EQ(b->dialogues.textes(), QStringList{kQuestionEnregistrement});
    EXPECT_EQ(b->lecteurs.fermeturesTotales, 0);

    b->dialogues.messages.clear();
    // Two yes answers: the next attempt asks both questions again from the start, because the
    // earlier refusal left nothing that skips one.
    b->dialogues.reponses = {true, true};
    EXPECT_TRUE(b->app->Form_QueryUnload(true));
    EXPECT_EQ(b->dialogues.textes(), QStringList({kQuestionEnregistrement, kQuestionProgrammes}));
    EXPECT_EQ(b->lecteurs.fermeturesTotales, 1);
}

TEST(Arret, SessionEndAsksNothingButSavesAndCloses)
{
    auto b = demarre("PROG=[A] 10/12/2026 20:00 - 21:00 > TF1 (1)\n");
    b->app->parties().session.Etat = EtatLecteur::Programme;
    b->fond->findChild<QListWidget*>("Chaînes")->setCurrentRow(1);
    // Passed false, as at a session end, the close asks nothing even with a scheduled entry. It
    // still closes the players and saves the selected second row as CHA1.
    EXPECT_TRUE(b->app->Form_QueryUnload(false));
    EXPECT_TRUE(b->dialogues.messages.empty());
    EXPECT_EQ(b->lecteurs.fermeturesTotales, 1);
    EXPECT_TRUE(QString::fromUtf8(b->lire("Kelmor.ini")).contains("\nCHA1=M6\n"));
}

TEST(Arret, FinishedEntriesGoBeforeTheQuestion)
{
    auto b = demarre();
    // An [X] entry counts as finished: it is dropped before the question is weighed, so nothing is
    // asked and no PROG line is saved.
    b->app->parties().session.parametres.programmes = {"[X] 01/12/2026 20:00 - 21:00 > TF1 (1)"};
    EXPECT_TRUE(b->app->Form_QueryUnload(true));
    EXPECT_TRUE(b->dialogues.messages.empty());
    EXPECT_FALSE(QString::fromUtf8(b->lire("Kelmor.ini")).contains("PROG="));
}

TEST(Arret, SnapshotsAndAutostart)
{
    // With AUTO=1 the close writes an autostart entry whose command ends with the /m switch, and
    // removes TMP when it holds only player snapshots.
    auto b = demarre("AUTO=1\n");
    QDir().mkpath(b->programme() + "TMP");
    b->ecrire("TMP/vlcsnap-001.jpg", "x");
    EXPECT_TRUE(b->app->Form_QueryUnload(true));
    EXPECT_FALSE(QFileInfo::exists(b->programme() + "TMP"));
    QFile entree(b->dossiers.demarrageChemin + "Kelmor.desktop");
    ASSERT_TRUE(entree.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entree.readAll().contains("\" /m\n"));

    // Unticked, in a later run: the entry goes; a folder holding anything but snapshots stays.
    auto c = demarre("AUTO=0\n");
    // A leftover entry is made by hand, and AUTO=0 must delete it. The extra non-snapshot file
    // keeps TMP in place, while the snapshot inside is still removed.
    QDir().mkpath(c->dossiers.demarrageChemin);
    QFile ancienne(c->dossiers.demarrageChemin + "Kelmor.desktop");
    ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
    ancienne.write("[Desktop Entry]\n");
    ancienne.close();
    QDir().mkpath(c->programme() + "TMP");
    c->ecrire("TMP/vlcsnap-002.jpg", "x");
    c->ecrire("TMP/autre.txt", "x");
    EXPECT_TRUE(c->app->Form_QueryUnload(true));
    EXPECT_FALSE(QFileInfo::exists(c->dossiers.demarrageChemin + "Kelmor.desktop"));
    EXPECT_FALSE(QFileInfo::exists(c->programme() + "TMP/vlcsnap-002.jpg"));
    EXPECT_TRUE(QFileInfo::exists(c->programme() + "TMP/autre.txt"));
}

TEST(Arret, TheAutostartEntryIsReplacedWholeAndAFailureIsToldOnceNoBoxIsOpen)
{
    // Replaced, not written over: a link to the old entry keeps what it held.
    auto b = demarre("AUTO=1\n");
    QDir().mkpath(b->dossiers.demarrageChemin);
    const QString entree = b->dossiers.demarrageChemin + "Kelmor.desktop";
    b->ecrire("ancienne.desktop", "[Desktop Entry]\nExec=ancienne\n");
    // A hard link makes the entry and ancienne.desktop one file on disk. If the close wrote into
    // the existing entry, ancienne.desktop would change too; unchanged, it shows that the entry
    // was replaced by a new file.
    ASSERT_EQ(::link(QFile::encodeName(b->programme() + "ancienne.desktop").constData(),
                     QFile::encodeName(entree).constData()),
              0);
    EXPECT_TRUE(b->app->Form_QueryUnload(true));
    EXPECT_TRUE(b->dialogues.messages.empty());
    QFile f(entree);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\" /m\n"));
    EXPECT_EQ(b->lire("ancienne.desktop"), "[Desktop Entry]\nExec=ancienne\n");
    // Hidden files are listed too, so a temporary file left beside the entry would make the list
    // differ.
    EXPECT_EQ(QDir(b->dossiers.demarrageChemin).entryList(QDir::Files | QDir::Hidden), QStringList{"Kelmor.desktop"});

    // A folder that cannot be made (even root cannot make one inside a plain file): said
    // once no box is open, and the close goes on.
    auto c = demarre("AUTO=1\n");
    c->ecrire("fichier", "x");
    // A folder path under a plain file makes mkpath fail. Setting differer holds messages back, so
    // the warning must stay unseen until liberer() releases it, while the close still returns
    // true.
    c->dossiers.demarrageChemin = c->programme() + "fichier/autostart/";
    c->dialogues.differer = true;
    EXPECT_TRUE(c->app->Form_QueryUnload(true));
    EXPECT_TRUE(c->dialogues.messages.empty());
    c->dialogues.liberer();
    EXPECT_EQ(c->dialogues.messages,
              (std::vector<Message>{{Message::Exclamation,
                                     "Le lancement automatique de Kelmor n'a pas pu être enregistré :\n" +
                                         c->programme() + "fichier/autostart/Kelmor.desktop\n\n"
                                         "Vérifiez que son dossier est accessible en écriture et que le disque "
                                         "n'est pas plein."}}));

    // Unticked, and the entry cannot go.
    auto d = demarre("AUTO=0\n");
    // A non-empty folder in the entry's place cannot be removed as a file, so the unticked close
    // reports that the deletion failed.
    QDir().mkpath(d->dossiers.demarrageChemin + "Kelmor.desktop/dedans");
    EXPECT_TRUE(d->app->Form_QueryUnload(true));
    EXPECT_EQ(d->dialogues.textes(), QStringList{"Le lancement automatique de Kelmor n'a pas pu être supprimé :\n" +
                                                 d->dossiers.demarrageChemin +
                                                 "Kelmor.desktop\n\nSupprimez ce fichier pour que Kelmor ne "
                                                 "démarre plus avec votre session."});
}

TEST(Arret, QuitButtonClosesTheWindowThroughTheSameQuestions)
{
    auto b = demarre("PROG=[A] 10/12/2026 20:00 - 21:00 > TF1 (1)\n");
    b->fond->show();
    b->dialogues.reponses = {false};
    // The Quit button goes through the same question: a refusal leaves the window shown, and a yes
    // on the next click hides it.
    bouton(*b->fond, "Quitter")->click();
    EXPECT_TRUE(b->fond->isVisible());
    EXPECT_EQ(b->dialogues.textes(), QStringList{kQuestionProgrammes});
    b->dialogues.reponses = {true};
    bouton(*b->fond, "Quitter")->click();
    EXPECT_FALSE(b->fond->isVisible());
}

TEST(Arret, AStopSignalClosesWhateverBoxIsOpenSavesAndLeavesNoPlayer)
{
    // ouvrir leaves a box open, or nothing, before the stop arrives; sauvegardeRatee makes the
    // final save fail.
    struct Cas {
        const char* nom;
        std::function<void(BancApplication&)> ouvrir;  // what is open when the signal comes
        bool sauvegardeRatee;
    };
    const std::vector<Cas> cas{
        {"a question of the schedule", [](BancApplication& b) { b.app->parties().programmation.ToutSupprimer_Click(); },
         false},
        {"the quit question", [](BancApplication& b) { EXPECT_FALSE(b.app->Form_QueryUnload(true)); }, false},
        {"nothing, and the save fails", [](BancApplication&) {}, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto b = demarre("MONO=0\nPROG=[A] 10/12/2026 20:00 - 21:00 > TF1 (1)\n");
        // A manual recording gives the stop a live recorder to end.
        b->app->parties().enregistrement.Rec_Click();
        ASSERT_TRUE(b->lecteurs.enCours(RoleLecteur::Enregistreur));
        b->dialogues.messages.clear();
        // retenir keeps opened boxes pending instead of answering them, so the stop arrives while
        // one is still open.
        b->dialogues.retenir = true;
        c.ouvrir(*b);
        if (c.sauvegardeRatee) {
            QFile::remove(b->programme() + "Kelmor.ini");
            // A folder under the settings file's name makes writing it fail.
            QDir().mkpath(b->programme() + "Kelmor.ini/dossier");
        }
        const auto messagesAvant = b->dialogues.messages;

        // fermerSansPersonne is the stop taken with nobody there. It must reach
        // EtatFermeture::Terminee, hide the window, end every player and leave no box open.
        b->app->fermerSansPersonne();
        EXPECT_FALSE(b->fond->isVisible());
        EXPECT_EQ(b->app->fermeture(), EtatFermeture::Terminee);
        EXPECT_TRUE(b->lecteurs.aucunEnCours());
        EXPECT_EQ(b->dialogues.ouvertes, 0);
        // Nobody answered: what was asked is not done, and nothing new opened.
        EXPECT_FALSE(b->dialogues.repondre(true));
        // The pending question was never answered, so the one scheduled entry is still there, even
        // in the case that opened ToutSupprimer_Click.
        EXPECT_EQ(b->app->parties().session.programmes.nombre(), 1);
        EXPECT_EQ(b->dialogues.messages, messagesAvant);
        if (c.sauvegardeRatee) {
            // With no box allowed, a failed save is told on standard error only.
            EXPECT_EQ(b->dialogues.erreurStandard, QStringList{kMessageEchecParametres});
        } else {
            EXPECT_TRUE(b->dialogues.erreurStandard.isEmpty());
            EXPECT_TRUE(b->lire("Kelmor.ini").contains("\nPROG=[A] 10/12/2026 20:00 - 21:00 > TF1 (1)\n"));
        }
    }
}
