/*
 * Exercises the manual and scheduled recording paths through a test bench that fakes the clock,
 * the players, the dialogs, the disk and the system calls. Each test builds a BancEnregistrement,
 * which starts the application with a three-channel playlist and optional settings, then drives it
 * by clicks or direct handler calls. Time-driven behaviour only happens on a tick, so tests
 * advance the fake clock and then call Horloge_Timer. Checks read the session state, the launched
 * or running players, the stored entry texts and the messages the fake dialogs collected. Later
 * groups cover reentrant ticks and answers, recorder watching, wall-clock jumps and
 * daylight-saving changes.
 */
#include "engine/EnregistrementManuel.h"
#include "engine/Programmation.h"
#include "engine/Transport.h"
#include "panes/VoletAfficher.h"
#include "panes/VoletGuide.h"
#include "panes/VoletProgrammation.h"
#include "shell/PopupDuree.h"
#include "support/BancApplication.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <utility>

namespace {
// Bench shared by most tests below. As their expectations show, its clock stands at 20:00 on 9
// December 2026 when the application starts, and channel indices follow the playlist order TF1,
// France 2, M6.
struct BancEnregistrement : BancApplication {
    // The playlist is written before any ini so that stored entries naming TF1 or M6 can match a
    // channel at start-up. An empty ini writes no settings file at all.
    explicit BancEnregistrement(const QByteArray& ini = {})
    {
        installerVlc();
        ecrire("Kelmor.cfg", playlist({"TF1", "France 2", "M6"}));
        if (!ini.isEmpty())
            ecrire("Kelmor.ini", ini);
        EXPECT_TRUE(demarrer());
        // Start-up may leave messages behind, and a scheduled entry due at start-up may already be
        // running. Clearing here lets each test count only the messages its own steps produce.
        dialogues.messages.clear();
    }
    // Shortcuts into the application's parts, so tests can call handlers directly rather than
    // through widgets.
    EnregistrementManuel& e() { return app->parties().enregistrement; }
    Programmation& prog() { return app->parties().programmation; }
    // Finds the button named "Durée(i)" inside the "DuréeFond" frame of the duration pop-up. The
    // pop-up exists even while hidden, so the lookup works before it is shown.
    QPushButton* duree(int i) { return fond->findChild<QFrame*>("DuréeFond")->findChild<QPushButton*>(QString("Durée(%1)").arg(i)); }
    // Takes seconds and moves the fake clock by milliseconds. The 1000LL keeps the product 64-bit,
    // so long spans such as hours cannot overflow int.
    void avancer(int secondes) { horloge.avancer(secondes * 1000LL); }
    // Entry texts in list order, as they are also written to the ini as PROG= lines.
    QStringList programmes() const { return app->parties().session.programmes.textes(); }
};
}  // namespace

// Record from the stopped state. Expects one recorder launch, a file named from the clock's date
// and time and the channel inside the session's recording folder, a title marked manual, and the
// stop button enabled.
TEST(EnregistrementManuel, StartsARecorderIntoTheRecordingFolder)
{
    BancEnregistrement b("DISP=0\n");
    bouton(*b.fond, "Enregistrer")->click();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
    ASSERT_EQ(b.lecteurs.lancements.size(), 1u);
    const auto& l = b.lecteurs.lancements[0];
    EXPECT_EQ(l.role, RoleLecteur::Enregistreur);
    EXPECT_EQ(l.arguments.mid(0, 2), QStringList({"-I", "dummy"}));  // DISP unticked: hidden
    // The file name is built from the bench clock (2026-12-09 20:00:00) and the current channel.
    // Only the part up to the dot is checked, so the extension is not fixed by this test.
    EXPECT_TRUE(l.arguments.join(' ').contains(b.app->parties().session.DossierEnregistrement + "Kelmor 2026-12-09 20-00-00 TF1."));
    EXPECT_EQ(b.fond->windowTitle(), "Kelmor - 20:00 - TF1 (enregistrement manuel)");
    EXPECT_TRUE(bouton(*b.fond, "EnregistrerX")->isEnabled());
}

// Runs once per DISP setting. The focus request is timed, so immediat is turned off and the clock
// must actually pass Moteur::FocusMs before anything fires.
TEST(EnregistrementManuel, AShownRecorderGivesTheFocusBackAsWatchingDoes)
{
    for (const bool affiche : {true, false}) {
        BancEnregistrement b(affiche ? "DISP=1\n" : "DISP=0\n");
        QSignalSpy focus(&b.app->parties().moteur, &Moteur::focusDemande);
        b.horloge.immediat = false;
        b.e().Rec_Click();
        ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
        // One millisecond short of the delay, nothing has been requested yet in either case.
        b.horloge.avancer(Moteur::FocusMs - 1);
        EXPECT_EQ(focus.count(), 0);
        b.horloge.avancer(1);
        // At exactly FocusMs the request fires only when the recorder is shown. A hidden recorder
        // never takes the focus, so there is nothing to give back.
        EXPECT_EQ(focus.count(), affiche ? 1 : 0) << affiche;
    }
}

// A '}' in the folder path makes it unusable in the recorder's arguments. The refusal happens
// before any launch, leaves the state at Arret, and its text names the folder.
TEST(EnregistrementManuel, AFolderThatCannotBeQuotedIsNamedInTheRefusal)
{
    BancEnregistrement b;
    b.app->parties().session.DossierEnregistrement = b.programme() + "a}b/";
    bouton(*b.fond, "Enregistrer")->click();
    EXPECT_TRUE(b.lecteurs.lancements.empty());
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_TRUE(b.dialogues.messages[0].texte.startsWith("Le lecteur vlc ne peut pas enregistrer dans le dossier :\n" +
                                                         b.programme() + "a}b/\n"));
}

// A regular file stands where the folder should be. The check runs before playback is touched, so
// the viewer keeps running, the state stays Lecture and its single launch is the only one.
TEST(EnregistrementManuel, AFolderThatTakesNoFileIsRefusedBeforeAnythingStops)
{
    BancEnregistrement b;
    b.ecrire("pas un dossier", "x");
    const QString dossier = b.programme() + "pas un dossier/";
    b.app->parties().session.DossierEnregistrement = dossier;
    b.app->parties().transport.Play_Click();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Lecture);
    b.e().Rec_Click();
    EXPECT_EQ(b.dialogues.textes(),
              QStringList{"Le lecteur vlc ne peut pas enregistrer dans le dossier :\n" + dossier +
                          "\n\nAucun fichier ne peut y être créé : ce dossier n'existe pas.\n"
                          "Choisissez un autre dossier d'enregistrement dans les options."});
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Lecture);
    EXPECT_TRUE(b.lecteurs.enCours(RoleLecteur::Regarder));
    EXPECT_EQ(b.lecteurs.lancements.size(), 1u);
}

// The state is forced to Programme directly; a manual record request must then be refused with the
// shared refusal text and launch nothing.
TEST(EnregistrementManuel, ScheduledRecordingRefusesIt)
{
    BancEnregistrement b;
    b.app->parties().moteur.ChangerEtat(EtatLecteur::Programme);
    b.e().Rec_Click();
    EXPECT_EQ(b.dialogues.textes(), QStringList{Moteur::kRefusProgramme});
    EXPECT_TRUE(b.lecteurs.lancements.empty());
}

// A second record click on the channel already being recorded starts no new recorder. It opens the
// duration pop-up, which disables the window behind it.
TEST(EnregistrementManuel, SameChannelOpensTheDurationPopUp)
{
    BancEnregistrement b;
    b.e().Rec_Click();
    b.e().Rec_Click();
    EXPECT_TRUE(b.fond->findChild<QFrame*>("DuréeFond")->isVisibleTo(b.fond.get()));
    EXPECT_EQ(b.fond->findChild<QFrame*>("DuréeFond")->findChild<QLabel*>("TexteEnreg")->text(),
              "Aucune durée n'a été définie actuellement.");
    // With no duration set, button 9 is disabled; as its later use below shows, it clears a set
    // end.
    EXPECT_FALSE(b.duree(9)->isEnabled());
    EXPECT_FALSE(bouton(*b.fond, "Enregistrer")->isEnabled());  // the window behind is disabled

    // Forty-five minutes pass before the choice. The expected end, elapsed now plus 3 600 000 ms,
    // shows the duration is counted from the click on the choice, not from the recording's start.
    b.avancer(45 * 60);
    b.duree(2)->click();  // "1:00", counted from the choice
    EXPECT_FALSE(b.fond->findChild<QFrame*>("DuréeFond")->isVisibleTo(b.fond.get()));
    EXPECT_TRUE(bouton(*b.fond, "Enregistrer")->isEnabled());
    EXPECT_EQ(b.app->parties().session.FinEnregistrement, b.horloge.ecouleValeur + 3600 * 1000);

    // Once an end is set, button 9 is enabled. Clicking it clears FinEnregistrement while the
    // recording goes on with its single recorder.
    b.e().Rec_Click();
    EXPECT_TRUE(b.duree(9)->isEnabled());
    b.duree(9)->click();
    EXPECT_FALSE(b.app->parties().session.FinEnregistrement);
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
    EXPECT_EQ(b.lecteurs.lancements.size(), 1u);
}

// Worked cases for TexteDureeRestante. 3 909 999 ms gives 01:05:09, so the leftover 999 ms are
// dropped, not rounded. A negative remainder is shown as zero, and no end gives the no-duration
// sentence.
TEST(EnregistrementManuel, TimeLeftText)
{
    EXPECT_EQ(TexteDureeRestante((3600 + 5 * 60 + 9) * 1000 + 999), "Durée d'enregistrement restante : 01:05:09");
    EXPECT_EQ(TexteDureeRestante(-30 * 1000), "Durée d'enregistrement restante : 00:00:00");
    EXPECT_EQ(TexteDureeRestante(std::nullopt), "Aucune durée n'a été définie actuellement.");
}

TEST(EnregistrementManuel, PopUpStaysInsideTheWindow)
{
    // Pointer, where the pop-up goes: centred, held at the left and top edges, pulled back to
    // the right and bottom edges of the client area (the desktop's frame is outside it).
    const QSize popup(100, 60), fenetre(800, 600);
    // Pop-up 100×60 in an 800×600 client area. (400,300) centres to (350,270). (10,10) would go
    // negative and is held at (0,0). (799,599) would give (749,569), past the limits 800−100=700
    // and 600−60=540, so it becomes (700,540). (749,569) gives (699,539), just inside, so it is
    // left as is.
    const std::pair<QPoint, QPoint> cas[] = {{{400, 300}, {350, 270}}, {{10, 10}, {0, 0}},
                                             {{799, 599}, {700, 540}}, {{760, 20}, {700, 0}},
                                             {{20, 590}, {0, 540}},    {{749, 569}, {699, 539}}};
    for (const auto& [curseur, coin] : cas)
        EXPECT_EQ(placerPopup(curseur, popup, fenetre), coin) << curseur.x() << "," << curseur.y();
}

// Recording TF1, the user switches to channel index 2 (M6) and asks to record again. The question
// about interrupting appears; with no yes answer queued, no second recorder starts.
TEST(EnregistrementManuel, AnotherChannelAsksAndNoKeepsTheRecording)
{
    BancEnregistrement b;
    b.e().Rec_Click();
    b.app->parties().moteur.Chaines_Click(2);
    b.e().Rec_Click();
    EXPECT_EQ(b.dialogues.textes(),
              QStringList{"L'enregistrement en cours va être interrompu\npour enregistrer une autre chaîne.\n\n"
                          "Souhaitez-vous poursuivre ?"});
    EXPECT_EQ(b.lecteurs.lancements.size(), 1u);

    // With yes queued, the old recorder gives way to a second launch on M6 and the state stays
    // Enregistrement.
    b.dialogues.reponses = {true};
    b.e().Rec_Click();
    EXPECT_EQ(b.lecteurs.lancements.size(), 2u);
    EXPECT_EQ(b.app->parties().session.ChaineEnCours, "M6");
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
}

// Starting a recording from time-shift stops the time-shift player and starts the recorder after a
// single question, not one question per step.
TEST(EnregistrementManuel, FromTimeShiftOnlyOneQuestionIsAsked)
{
    BancEnregistrement b;
    b.app->parties().transport.Shift_Click();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Differe);
    b.dialogues.reponses = {true};
    b.e().Rec_Click();
    EXPECT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::DiffereLecteur));
    EXPECT_TRUE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
}

// Stop while nothing records closes no player. Then a 30-minute duration is chosen and the clock
// is moved to exactly its end.
TEST(EnregistrementManuel, StopOnlyWhileRecordingAndTheClockEndsAChosenDuration)
{
    BancEnregistrement b;
    b.e().EnregistrerX_Click();
    EXPECT_EQ(b.lecteurs.fermeturesTotales, 0);

    b.e().Rec_Click();
    b.e().Rec_Click();
    b.duree(1)->click();  // 30 minutes
    b.avancer(30 * 60);
    b.app->Horloge_Timer();
    // The end is reached but not passed by a whole second, so this tick still records. The next
    // second's tick stops the recorder and clears the held end.
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);  // not passed by a whole second yet
    b.avancer(1);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
    EXPECT_FALSE(b.app->parties().session.FinEnregistrement);
}

namespace {
// The local time zone of the process, for as long as it lives.
class FuseauHoraire {
public:
    // The old value and whether TZ was set at all are read before it is overwritten. An empty
    // value and an unset variable can then be told apart when restoring.
    explicit FuseauHoraire(const QByteArray& tz) : avant_(qgetenv("TZ")), avait_(qEnvironmentVariableIsSet("TZ"))
    {
        // tzset makes the C library reread TZ, so local-time conversions use the new zone from
        // here on.
        qputenv("TZ", tz);
        ::tzset();
    }
    // Restores TZ exactly as it was, unsetting it if it was unset, then rereads it so the
    // process's local time returns to normal.
    ~FuseauHoraire()
    {
        if (avait_)
            qputenv("TZ", avant_);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    // TZ's value before construction; only used when avait_ is true.
    QByteArray avant_;
    // Whether TZ was set before construction, deciding between restoring and unsetting.
    bool avait_;
};

// Parses an ISO date-time with its UTC offset and converts it to local time. During a repeated
// autumn hour, the offset picks which of the two identical wall times is meant.
QDateTime heureLocale(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toLocalTime();
}
}  // namespace

// The duration pop-up's end is elapsed time, so neither the autumn change of hour nor a hand-set
// clock moves it.
TEST(EnregistrementManuel, AChosenDurationIsElapsedTimeAcrossTheAutumnChangeOfHour)
{
    const FuseauHoraire paris("Europe/Paris");
    BancEnregistrement b("DISP=0\n");
    QLabel* texte = b.fond->findChild<QFrame*>("DuréeFond")->findChild<QLabel*>("TexteEnreg");
    // One step: advance by seconds, tick once, and report the state after that tick.
    auto tic = [&b](int secondes) {
        b.avancer(secondes);
        b.app->Horloge_Timer();
        return b.app->parties().session.Etat;
    };

    // "0:30" chosen at 02:50 summer time: at 03:00 the clocks go back to 02:00.
    b.horloge.maintenantValeur = heureLocale("2026-10-25T02:50:00+02:00");
    b.e().Rec_Click();
    b.e().Rec_Click();
    b.duree(1)->click();
    // 5 s and then 600 s elapse, 605 s in all. 02:50:05 summer plus ten minutes is 03:00:05
    // summer, which the clocks show as 02:00:05 winter.
    EXPECT_EQ(tic(5), EtatLecteur::Enregistrement);
    EXPECT_EQ(tic(10 * 60), EtatLecteur::Enregistrement);
    ASSERT_EQ(b.horloge.maintenantValeur.time(), QTime(2, 0, 5));  // winter time now
    // Reopens the pop-up to read the remainder: 1800 − 605 = 1195 s, shown as 00:19:55.
    b.e().Rec_Click();
    EXPECT_EQ(texte->text(), "Durée d'enregistrement restante : 00:19:55");
    // The end stays where it was after this click, as the following ticks show.
    b.duree(0)->click();
    // The date or the hour set by hand moves no duration either.
    b.horloge.maintenantValeur = b.horloge.maintenantValeur.addSecs(3 * 3600);
    // 1195 s more reaches the end exactly, despite the three-hour jump of the wall clock. The next
    // second stops the recording.
    EXPECT_EQ(tic(20 * 60 - 5), EtatLecteur::Enregistrement);
    EXPECT_EQ(tic(1), EtatLecteur::Arret);

    // "1:30" chosen at 01:45 summer time ends at 02:15 winter time, not at 02:15 summer time.
    b.horloge.maintenantValeur = heureLocale("2026-10-25T01:45:00+02:00");
    b.e().Rec_Click();
    b.e().Rec_Click();
    b.duree(3)->click();
    // 1801 + 3000 + 599 = 5400 s, the full 1:30, which lands on 02:15 winter time. Only the
    // following second ends the recording.
    EXPECT_EQ(tic(30 * 60 + 1), EtatLecteur::Enregistrement);
    EXPECT_EQ(tic(50 * 60), EtatLecteur::Enregistrement);
    EXPECT_EQ(tic(10 * 60 - 1), EtatLecteur::Enregistrement);
    EXPECT_EQ(b.horloge.maintenantValeur, heureLocale("2026-10-25T02:15:00+01:00"));
    EXPECT_EQ(tic(1), EtatLecteur::Arret);
}

// AUTR=1 turns on a program run after each recording, AUTP gives its path and AUTL its argument
// template. The two-argument list checked at the end is what this template yields here.
TEST(Programmation, AddFromTheEditorSavesAndTheClockStartsItWhenDue)
{
    BancEnregistrement b("AUTR=1\nAUTP=/usr/bin/traiter\nAUTL=\"%0\" %1.%2\n");
    bouton(*b.fond, "Guider")->click();
    // Opening the guide changes the window's form asynchronously; attendreForme waits for that
    // before the editor is used.
    ASSERT_TRUE(b.attendreForme());
    VoletProgrammation* v = &b.fond->programmation();
    // The editor's defaults follow the clock and the current channel: today, 20:00 to 22:00, TF1.
    ValeursEditeur e = b.fond->programmation().valeurs();
    EXPECT_EQ(e.date, QDate(2026, 12, 9));
    EXPECT_EQ(e.debut, QTime(20, 0));
    EXPECT_EQ(e.fin, QTime(22, 0));
    EXPECT_EQ(e.chaine, "TF1");
    e.debut = QTime(20, 5);
    e.fin = QTime(20, 35);
    e.frequence = 1;  // daily
    b.fond->programmation().definirValeurs(e);
    v->findChild<QPushButton*>("ProgOK")->click();
    // As these tests show, an entry's marker reads [A] while waiting, turns to [E] when its
    // recorder starts and to [X] when it ends. Adding an entry saves it to the ini at once without
    // launching anything.
    EXPECT_EQ(b.programmes(), QStringList{"[A] 09/12/2026 20:05 - 20:35 > TF1 (Q)"});
    EXPECT_TRUE(QString::fromUtf8(b.lire("Kelmor.ini")).contains("\nPROG=[A] 09/12/2026 20:05 - 20:35 > TF1 (Q)\n"));
    EXPECT_TRUE(b.lecteurs.lancements.empty());

    // Due: a hidden recorder starts, whatever the display option.
    b.avancer(5 * 60);
    b.app->Horloge_Timer();
    // As with the duration's end, a start only counts once passed by a whole second.
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);  // a start has passed only one second after it
    b.avancer(1);
    b.app->Horloge_Timer();
    // At 20:05:01 a recorder starts with the hidden-interface arguments. The title marks the
    // recording automatic, and the progress bar shows.
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    ASSERT_EQ(b.lecteurs.lancements.size(), 1u);
    EXPECT_EQ(b.lecteurs.lancements[0].arguments.mid(0, 2), QStringList({"-I", "dummy"}));
    EXPECT_EQ(b.fond->windowTitle(), "Kelmor - 20:05 - TF1 (enregistrement automatique)");  // 20:05:01
    EXPECT_TRUE(b.fond->findChild<QFrame*>("ProgBar")->isVisibleTo(b.fond.get()));
    EXPECT_TRUE(b.programmes()[0].startsWith("[E]"));

    // Manual operations are refused meanwhile.
    b.app->parties().transport.Play_Click();
    EXPECT_EQ(b.dialogues.textes().last(), Moteur::kRefusProgramme);

    // The size shows while it runs.
    const QString fichier = b.app->parties().session.FichierEnregistre;
    // Three GiB on the fake disk gives 3 × 1024³ / 1024² = 3072, so sizes are shown in units of
    // 1024×1024 bytes.
    b.disque.tailles[fichier] = 3LL * 1024 * 1024 * 1024;
    b.avancer(60);
    b.app->Horloge_Timer();
    EXPECT_TRUE(b.fond->findChild<QLabel*>("ProgTaille")->text().startsWith("3072 Mo (-- 00:"));

    // Ended: the recorder goes, the next occurrence is planned and the user's program runs.
    b.avancer(30 * 60);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
    EXPECT_EQ(b.programmes(), QStringList({"[X] 09/12/2026 20:05 - 20:35 > TF1 (Q)",
                                           "[A] 10/12/2026 20:05 - 20:35 > TF1 (Q)"}));
    // The post-recording program runs once with the file's folder and its name with extension. No
    // shutdown is requested because none was asked for.
    ASSERT_EQ(b.systeme.programmes.size(), 1u);
    const QFileInfo f(fichier);
    EXPECT_EQ(b.systeme.programmes[0].first, "/usr/bin/traiter");
    EXPECT_EQ(b.systeme.programmes[0].second,
              QStringList({f.absolutePath(), f.completeBaseName() + "." + f.suffix()}));
    EXPECT_TRUE(b.systeme.arrets.isEmpty());
}

// A due entry whose folder cannot take a file fails at once. It is marked [X] with its next
// occurrence planned, and produces a single exclamation.
TEST(Programmation, ADueEntryIntoAFolderThatTakesNoFileFailsAtOnceAndIsToldOnce)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 20:05 - 20:35 > M6 (Q)\nAUTR=1\nAUTP=/usr/bin/traiter\n");
    b.ecrire("pas un dossier", "x");
    const QString dossier = b.programme() + "pas un dossier/";
    b.app->parties().session.DossierEnregistrement = dossier;
    // 5 min 1 s is one second past the 20:05 start.
    b.avancer(5 * 60 + 1);
    b.app->Horloge_Timer();
    EXPECT_TRUE(b.lecteurs.lancements.empty());
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_EQ(b.programmes(), QStringList({"[X] 09/12/2026 20:05 - 20:35 > M6 (Q)",
                                           "[A] 10/12/2026 20:05 - 20:35 > M6 (Q)"}));
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0].genre, Message::Exclamation);
    EXPECT_EQ(b.dialogues.messages[0].texte,
              "L'enregistrement programmé de M6 n'a pas pu commencer.\n"
              "Le lecteur vlc ne peut pas enregistrer dans le dossier :\n" + dossier +
                  "\n\nAucun fichier ne peut y être créé : ce dossier n'existe pas.\n"
                  "Choisissez un autre dossier d'enregistrement dans les options.");
    // The post-recording program is not run, since no file was made.
    EXPECT_TRUE(b.systeme.programmes.empty());  // nothing was recorded
    // Another tick ten seconds later adds no second message, so the failure is told only once.
    b.avancer(10);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.dialogues.messages.size(), 1u);
}

// The entry began at 19:59 and is due on the first tick at start-up. With the shutdown box ticked,
// its end requests one shutdown, which the green cancel button then withdraws.
TEST(Programmation, ShutdownAfterTheRecordingCanBeCancelled)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 19:59 - 20:30 > M6 (1)\n");
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);  // the first tick at start-up started it
    bouton(*b.fond, "Guider")->click();
    ASSERT_TRUE(b.attendreForme());
    b.fond->programmation().findChild<QCheckBox*>("Extinction")->setChecked(true);
    // 31 minutes lead to 20:31, past the 20:30 end.
    b.avancer(31 * 60);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.systeme.arrets.size(), 1);
    QPushButton* annuler = b.fond->programmation().findChild<QPushButton*>("ExtinctionOFF");
    EXPECT_TRUE(annuler->isVisibleTo(b.fond.get()));
    annuler->click();
    EXPECT_EQ(b.systeme.annulations, 1);
    EXPECT_FALSE(annuler->isVisibleTo(b.fond.get()));
}

// Whatever state the window was left in, the end of a recording with shutdown set must bring it
// back onto the guide's first tab with the cancel button visible inside it.
TEST(Programmation, TheShutdownSetBringsTheWindowBackOnTheScheduleWithItsGreenCancelButtonInSight)
{
    // Wherever the window stood when the recording ended.
    const std::pair<const char*, std::function<void(BancEnregistrement&)>> departs[] = {
        {"notification area", [](BancEnregistrement& b) { b.fond->hide(); }},
        {"minimised", [](BancEnregistrement& b) { b.fond->showMinimized(); }},
        {"full screen",
         [](BancEnregistrement& b) {
             bouton(*b.fond, "Afficher")->click();
             ASSERT_TRUE(b.attendreForme());
             bouton(b.fond->afficher(), "Full2")->click();
             ASSERT_EQ(b.fond->forme().forme(), Forme::PleinEcran);
         }},
        {"remote-control form",
         [](BancEnregistrement& b) {
             b.fond->appliqueur().Mini_Click();
             ASSERT_TRUE(b.attendreForme());
             ASSERT_TRUE(b.fond->forme().estTelecommande());
         }},
        {"guide tab", [](BancEnregistrement& b) { b.fond->guide().choisirOnglet(3); }},
        {"options", [](BancEnregistrement& b) { bouton(*b.fond, "Options")->click(); }}};
    // Each start gets a fresh bench, so states left by one start cannot leak into the next.
    for (const auto& [nom, partir] : departs) {
        BancEnregistrement b("PROG=[A] 09/12/2026 19:59 - 20:30 > M6 (1)\n");
        b.fond->show();
        bouton(*b.fond, "Guider")->click();
        ASSERT_TRUE(b.attendreForme());
        b.fond->programmation().findChild<QCheckBox*>("Extinction")->setChecked(true);
        partir(b);
        QCoreApplication::processEvents();
        b.dialogues.messages.clear();  // the audience tab has no feed to show
        b.avancer(31 * 60);
        b.app->Horloge_Timer();
        // Bringing the window back may change its form, which is asynchronous, so the test waits
        // for it and lets pending events run before checking.
        ASSERT_TRUE(b.attendreForme());
        QCoreApplication::processEvents();
        ASSERT_EQ(b.systeme.arrets.size(), 1) << nom;
        EXPECT_TRUE(b.fond->isVisible()) << nom;
        EXPECT_FALSE(b.fond->isMinimized()) << nom;
        EXPECT_FALSE(b.fond->etat().optionsOuvertes()) << nom;
        EXPECT_TRUE(b.fond->forme().estOuvert(Volet::Guider)) << nom;
        // The guide tab chosen by one of the starts is replaced by tab 1 whatever it was.
        EXPECT_EQ(b.fond->guide().onglet(), 1) << nom;
        QPushButton* annuler = b.fond->programmation().findChild<QPushButton*>("ExtinctionOFF");
        ASSERT_TRUE(annuler->isVisible()) << nom;
        // The button's top-left is mapped into the window's coordinates; the whole rectangle must
        // fit inside the window's rect.
        const QRect dansFenetre(annuler->mapTo(b.fond.get(), QPoint(0, 0)), annuler->size());
        EXPECT_TRUE(b.fond->rect().contains(dansFenetre)) << nom;
        // Green, as the notice says.
        const QColor centre = annuler->grab().toImage().pixelColor(annuler->width() / 4, annuler->height() / 2);
        EXPECT_GT(centre.green(), centre.red() + 40) << nom;
        EXPECT_GT(centre.green(), centre.blue() + 40) << nom;
        EXPECT_TRUE(annuler->font().bold()) << nom;
        EXPECT_TRUE(b.dialogues.messages.empty()) << nom;
    }
}

// The fake system can delay its answer and refuse a shutdown or a cancellation. The interface must
// show a shutdown as pending only once accepted, and report each refusal.
TEST(Programmation, AShutdownOrACancellationTheSystemRefusesIsSaidAndNotShownAsDone)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 19:59 - 20:30 > M6 (1)\n");
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    bouton(*b.fond, "Guider")->click();
    ASSERT_TRUE(b.attendreForme());
    b.fond->programmation().findChild<QCheckBox*>("Extinction")->setChecked(true);
    QPushButton* annuler = b.fond->programmation().findChild<QPushButton*>("ExtinctionOFF");

    // The system answers after the tick: nothing shows as scheduled before it has.
    b.systeme.differer = true;
    b.systeme.arretAccepte = false;
    b.avancer(31 * 60);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.systeme.arrets.size(), 1);
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_FALSE(annuler->isVisibleTo(b.fond.get()));
    EXPECT_TRUE(b.dialogues.messages.empty());
    // Said once no box is open.
    b.dialogues.differer = true;
    ASSERT_TRUE(b.systeme.repondre());
    EXPECT_TRUE(b.dialogues.messages.empty());
    b.dialogues.liberer();
    EXPECT_EQ(b.dialogues.messages, (std::vector<Message>{{Message::Exclamation, Programmation::kEchecExtinction}}));
    EXPECT_FALSE(annuler->isVisibleTo(b.fond.get()));

    // Taken: the button shows; a cancellation refused keeps it, and says so.
    b.dialogues.messages.clear();
    b.systeme.arretAccepte = true;
    b.systeme.differer = false;
    // A second entry, 20:31 to 20:45, is added so that another end can request a new shutdown,
    // accepted this time. The false argument is passed as it is.
    b.app->parties().programmation.AjouterProgramme(ValeursEditeur::De(*LigneProgramme::depuisTexte(
                                              "[A] 09/12/2026 20:31 - 20:45 > M6 (1)")),
                                          false);
    // The clock went from 20:31:00 to 20:32:00, past the new entry's start, so it records. Fifteen
    // minutes later, at 20:47:00, it has ended and requested the second shutdown.
    b.avancer(60);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    b.avancer(15 * 60);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.systeme.arrets.size(), 2);
    EXPECT_TRUE(annuler->isVisibleTo(b.fond.get()));
    // A refused cancellation keeps the button visible and shows its own failure text. An accepted
    // one hides it without adding a message.
    b.systeme.annulationAcceptee = false;
    annuler->click();
    EXPECT_EQ(b.systeme.annulations, 1);
    EXPECT_EQ(b.dialogues.textes(), QStringList{Programmation::kEchecAnnulationExtinction});
    EXPECT_TRUE(annuler->isVisibleTo(b.fond.get()));
    b.systeme.annulationAcceptee = true;
    annuler->click();
    EXPECT_EQ(b.systeme.annulations, 2);
    EXPECT_FALSE(annuler->isVisibleTo(b.fond.get()));
    EXPECT_EQ(b.dialogues.messages.size(), 1u);
}

// With a program set to run after each recording the shutdown box is disabled, and with AUTR=0 it
// is enabled.
TEST(Programmation, TheShutdownBoxIsDisabledWhileAProgramRunsAfterEachRecording)
{
    BancEnregistrement apres("AUTR=1\nAUTP=/usr/bin/traiter\n");
    bouton(*apres.fond, "Guider")->click();
    apres.attendreForme();
    EXPECT_FALSE(apres.fond->programmation().findChild<QCheckBox*>("Extinction")->isEnabled());

    BancEnregistrement sans("AUTR=0\nAUTP=/usr/bin/traiter\n");
    bouton(*sans.fond, "Guider")->click();
    sans.attendreForme();
    EXPECT_TRUE(sans.fond->programmation().findChild<QCheckBox*>("Extinction")->isEnabled());
}

// 121 s brings the clock to 20:02:01, one second past the start. The scheduled entry takes over
// time-shift without asking and stops its player.
TEST(Programmation, DueEntryStopsTimeShiftWithoutAQuestion)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 20:02 - 20:30 > M6 (1)\n");
    b.app->parties().transport.Shift_Click();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Differe);
    b.avancer(121);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    EXPECT_TRUE(b.dialogues.messages.empty());
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::DiffereLecteur));
}

// While a Moteur::Sequence is held, a tick does not act, so nothing starts inside the scope. When
// the scope closes and the sequence is destroyed, the held tick runs and the due entry starts.
TEST(Programmation, TheClockWaitsForARunningSequence)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 20:02 - 20:30 > M6 (1)\n");
    b.avancer(121);
    {
        const Moteur::Sequence s = b.app->parties().moteur.sequence();
        b.app->Horloge_Timer();
        EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    }
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
}

// At start-up, stored entries go through the same rules as new ones. The [X] entry disappears, and
// of the two 12/12 entries one remains as [A]. The 18/11 entry moves to 16/12: as the dates show,
// 7-day steps give 25/11, 2/12 and 9/12, whose 06:00 has already passed at 20:00, then 16/12.
TEST(Programmation, StoredEntriesGoThroughTheAddRulesAtStart)
{
    BancEnregistrement b(
        "PROG=[X] 01/12/2026 20:00 - 21:00 > TF1 (1)\n"
        "PROG=[E] 12/12/2026 20:00 - 21:00 > TF1 (1)\n"
        "PROG=[A] 12/12/2026 20:00 - 21:00 > TF1 (1)\n"
        "PROG=[A] 18/11/2026 06:00 - 07:00 > M6 (H)\n");
    EXPECT_EQ(b.programmes(), QStringList({"[A] 12/12/2026 20:00 - 21:00 > TF1 (1)",
                                           "[A] 16/12/2026 06:00 - 07:00 > M6 (H)"}));
}

// Deleting the running entry, with yes answered, stops its recorder, empties the list and removes
// every PROG= line from the ini.
TEST(Programmation, DeletingTheRunningEntryStopsItsRecorder)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 19:59 - 20:30 > M6 (1)\n");
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    bouton(*b.fond, "Guider")->click();
    ASSERT_TRUE(b.attendreForme());
    b.dialogues.reponses = {true};
    b.fond->programmation().findChild<QPushButton*>("SupprimerSélection")->click();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
    EXPECT_TRUE(b.programmes().isEmpty());
    EXPECT_FALSE(QString::fromUtf8(b.lire("Kelmor.ini")).contains("PROG="));
}

// The entry is due one second after the 60 s advance. The pendantAttente hook ticks in the middle
// of the time-shift buffering; that tick must not start the recording there.
TEST(Reentree, ATickDuringAWaitRunsOnlyOnceTheOperationIsOver)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 20:01 - 21:00 > M6 (1)\n");
    b.avancer(60);
    // The clock fires while time-shift buffers: it must not start the recording in the middle.
    b.horloge.pendantAttente = [&b] {
        b.app->Horloge_Timer();
        EXPECT_NE(b.app->parties().session.Etat, EtatLecteur::Programme);
    };
    b.app->parties().transport.Pause_Click();
    // Once the pause operation is over, the held tick runs. The recording starts and the
    // time-shift player is stopped, with no question.
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    EXPECT_TRUE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::DiffereLecteur));
    EXPECT_TRUE(b.dialogues.messages.empty());
}

// The stop question's hook moves time past the entry's end and ticks while the question is still
// open. The ending and the stop must together plan exactly one next occurrence.
TEST(Reentree, StopRequestWhileTheEntryEndsPlansOneOccurrenceOnly)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 19:59 - 20:30 > M6 (Q)\n");
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    bouton(*b.fond, "Guider")->click();
    ASSERT_TRUE(b.attendreForme());
    b.dialogues.reponses = {true};
    b.dialogues.pendantQuestion = [&b] {
        b.avancer(31 * 60);
        b.app->Horloge_Timer();
    };
    b.fond->programmation().findChild<QPushButton*>("Stopper")->click();
    b.dialogues.pendantQuestion = nullptr;
    // A final tick after the question shows that nothing adds a second occurrence later.
    b.app->Horloge_Timer();
    EXPECT_EQ(b.programmes(), QStringList({"[X] 09/12/2026 19:59 - 20:30 > M6 (Q)",
                                           "[A] 10/12/2026 19:59 - 20:30 > M6 (Q)"}));
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
}

// A close request arrives during time-shift buffering. The number of tampon signals seen at that
// moment must stay the final count: no buffering step runs after it.
TEST(Reentree, AStopSignalDuringTheBufferingCutsItShortAndStartsNoPlayer)
{
    BancEnregistrement b;
    b.fond->show();
    QSignalSpy tampon(&b.app->parties().transport, &Transport::tampon);
    int etapesAvant = -1;
    // Captures the tampon count at the moment of the close, then closes with no user present.
    b.horloge.pendantAttente = [&] {
        etapesAvant = int(tampon.size());
        b.app->fermerSansPersonne();
    };
    b.app->parties().transport.Shift_Click();
    // The close came during the buffering: no step of it runs any more, its viewer never
    // starts, and everything stops.
    EXPECT_EQ(int(tampon.size()), etapesAvant) << "the buffering went on after the signal";
    EXPECT_FALSE(b.fond->isVisible());
    EXPECT_TRUE(b.lecteurs.aucunEnCours());
    for (const auto& l : b.lecteurs.lancements)
        EXPECT_NE(l.role, RoleLecteur::DiffereLecteur) << "a player started after the signal";
    EXPECT_TRUE(b.dialogues.messages.empty());
    // And the clock starts nothing any more.
    b.app->parties().programmation.AjouterProgramme({QDate(2026, 12, 9), QTime(19, 0), QTime(23, 0), "TF1", 0}, false);
    b.app->Horloge_Timer();
    EXPECT_TRUE(b.lecteurs.aucunEnCours());
}

// A yes to delete-all is held back while a stop waits for its players to close, and the close
// request comes before it is acted on. Neither the answer nor later play requests may act after
// that.
TEST(Reentree, AfterAStopSignalNothingStartsAPlayerNorActsOnAnAnswerHeldMeanwhile)
{
    BancEnregistrement b("MONO=0\nPROG=[A] 10/12/2026 20:00 - 21:00 > TF1 (1)\n");
    b.app->parties().transport.Play_Click();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Lecture);
    b.horloge.immediat = false;
    b.lecteurs.fermeturesDifferees = true;
    b.dialogues.retenir = true;
    // "Effacer" answered Yes while a stop's players close: the answer waits for its end.
    b.prog().ToutSupprimer_Click();
    // The stop's player closes are deferred, so the held answer is given while the stop is still
    // in progress.
    b.app->parties().moteur.StopAll_Click(true);
    ASSERT_TRUE(b.dialogues.repondre(true));
    // The entry is still there: the answer waits for the stop to finish.
    ASSERT_EQ(b.app->parties().session.programmes.nombre(), 1);
    b.app->fermerSansPersonne();
    // What the window or a key would still ask during the close starts nothing.
    const auto lancements = b.lecteurs.lancements.size();
    b.app->parties().transport.Play_Click();
    EXPECT_EQ(b.lecteurs.lancements.size(), lancements);
    // Player closes are signalled and the clock advanced twice, letting the close run until
    // fermeture reports Terminee.
    b.lecteurs.signalerFermetures();
    b.horloge.avancer(5000);
    b.lecteurs.signalerFermetures();
    b.horloge.avancer(5000);
    EXPECT_EQ(b.app->fermeture(), EtatFermeture::Terminee);
    EXPECT_EQ(b.lecteurs.lancements.size(), lancements);
    EXPECT_EQ(b.app->parties().session.programmes.nombre(), 1) << "an answer nobody saw acted on";
}

namespace {
// Keeps only the texts of exclamation messages, dropping other kinds such as information.
QStringList exclamations(const FauxDialogues& d)
{
    QStringList l;
    for (const auto& m : d.messages)
        if (m.genre == Message::Exclamation)
            l << m.texte;
    return l;
}
}  // namespace

// The file has grown, so the first tick warns of nothing. Then the recorder is marked inactive, as
// if it had died.
TEST(Surveillance, AScheduledRecorderThatDiesFailsItsEntryAndIsToldOnce)
{
    BancEnregistrement b("AUTR=1\nAUTP=/usr/bin/traiter\nPROG=[A] 09/12/2026 19:59 - 21:00 > M6 (1)\n");
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    const QString fichier = b.app->parties().session.FichierEnregistre;
    b.disque.tailles[fichier] = 1000;
    b.avancer(10);
    b.app->Horloge_Timer();
    EXPECT_TRUE(b.dialogues.messages.empty());

    b.lecteurs.actifs[RoleLecteur::Enregistreur] = false;
    b.avancer(10);
    b.app->Horloge_Timer();
    // The entry ends as [X] with no next occurrence; its frequency here plans none.
    EXPECT_EQ(b.programmes(), QStringList{"[X] 09/12/2026 19:59 - 21:00 > M6 (1)"});
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_EQ(exclamations(b.dialogues),
              QStringList{"L'enregistrement programmé de M6 s'est interrompu avant sa fin : le lecteur vlc s'est fermé."
                          "\n\nLe fichier suivant est incomplet :\n" + fichier});
    // No post-recording program runs on an incomplete file.
    EXPECT_TRUE(b.systeme.programmes.empty());  // no program on a broken file

    // Ten more ticks over 100 s still leave a single message.
    for (int i = 0; i < 10; ++i) {
        b.avancer(10);
        b.app->Horloge_Timer();
    }
    EXPECT_EQ(b.dialogues.messages.size(), 1u);
}

// Three ticks of growth, 10 s apart, then five ticks without growth: 50 s, under a minute, so it
// still records. The sixth still tick makes 60 s, which fails the entry and closes its recorder.
TEST(Surveillance, AScheduledFileThatStopsGrowingForAMinuteFailsAndItsRecorderIsClosed)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 19:59 - 21:00 > M6 (1)\n");
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    const QString fichier = b.app->parties().session.FichierEnregistre;
    for (int i = 1; i <= 3; ++i) {  // it grows for half a minute
        b.disque.tailles[fichier] = i * 1000;
        b.avancer(10);
        b.app->Horloge_Timer();
    }
    for (int i = 0; i < 5; ++i) {  // then the stream stops: less than a minute
        b.avancer(10);
        b.app->Horloge_Timer();
    }
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    EXPECT_TRUE(b.dialogues.messages.empty());
    b.avancer(10);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
    EXPECT_TRUE(b.programmes()[0].startsWith("[X]"));
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_TRUE(b.dialogues.messages[0].texte.contains("le fichier ne grossit plus depuis une minute"));
}

// The fake player fails to start, so the due entry ends at once as [X]. The message check comes
// after a further tick to show it is still single.
TEST(Surveillance, AScheduledRecorderThatCannotStartIsToldOnceAndItsEntryEnds)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 20:01 - 21:00 > M6 (1)\n");
    b.lecteurs.echecDemarrage = true;
    b.avancer(61);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.programmes(), QStringList{"[X] 09/12/2026 20:01 - 21:00 > M6 (1)"});
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    b.avancer(10);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_TRUE(b.dialogues.messages[0].texte.startsWith("L'enregistrement programmé de M6 n'a pas pu commencer."));
}

// The recorder ends with this output right after starting. The entry ends immediately, not on the
// next tick, and the message explains the output in French.
TEST(Surveillance, AScheduledRecorderThatEndsAtOnceEndsItsEntryWithoutWaitingForTheNextTick)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 20:01 - 21:00 > M6 (1)\n");
    b.avancer(61);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    b.lecteurs.echouer(RoleLecteur::Enregistreur, "VLC is not supposed to be run as root. Sorry.");
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_EQ(b.programmes(), QStringList{"[X] 09/12/2026 20:01 - 21:00 > M6 (1)"});
    b.dialogues.liberer();
    EXPECT_EQ(b.dialogues.messages,
              (std::vector<Message>{{Message::Exclamation,
                                     "L'enregistrement programmé de M6 n'a pas pu commencer : le lecteur vlc s'est fermé.\n\n"
                                     "vlc refuse de fonctionner avec les droits d'administrateur (root) :\n"
                                     "lancez Kelmor depuis un compte d'utilisateur ordinaire."}}));
}

// One run leaves a file size, the other writes none. The message says interrupted and names the
// file only when the size is positive; otherwise it says the recording could not begin.
TEST(Surveillance, AManualRecorderThatDiesStopsTheRecordingAndIsToldOnce)
{
    // With something written the file is named as incomplete; with nothing, no file is named.
    for (const std::int64_t taille : {std::int64_t(1000), std::int64_t(-1)}) {
        SCOPED_TRACE(taille);
        BancEnregistrement b;
        b.e().Rec_Click();
        ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
        const QString fichier = b.app->parties().session.FichierEnregistrementManuel;
        // Negative sizes stand for no file being recorded on the fake disk.
        if (taille >= 0)
            b.disque.tailles[fichier] = taille;
        b.lecteurs.actifs[RoleLecteur::Enregistreur] = false;
        b.avancer(10);
        b.app->Horloge_Timer();
        EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
        // The title loses its recording mark once the recording stops.
        EXPECT_EQ(b.fond->windowTitle(), "Kelmor - 20:00");
        ASSERT_EQ(b.dialogues.messages.size(), 1u);
        EXPECT_EQ(b.dialogues.messages[0].genre, Message::Exclamation);
        const QString& texte = b.dialogues.messages[0].texte;
        if (taille > 0) {
            EXPECT_TRUE(texte.startsWith("L'enregistrement de TF1 s'est interrompu : le lecteur vlc s'est fermé."));
            EXPECT_TRUE(texte.contains(fichier));
        } else {
            EXPECT_TRUE(texte.startsWith("L'enregistrement de TF1 n'a pas pu commencer : le lecteur vlc s'est fermé."));
            EXPECT_FALSE(texte.contains(fichier));
        }
        b.avancer(10);
        b.app->Horloge_Timer();
        EXPECT_EQ(b.dialogues.messages.size(), 1u);
    }
}

// No file appears at all. Five ticks of 10 s leave it recording, and the sixth, one minute without
// growth, stops it with a message.
TEST(Surveillance, AManualRecordingWhoseFileStopsGrowingIsStopped)
{
    BancEnregistrement b;
    b.e().Rec_Click();
    // The box sends nothing: the file never appears.
    for (int i = 0; i < 5; ++i) {
        b.avancer(10);
        b.app->Horloge_Timer();
    }
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
    b.avancer(10);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_TRUE(b.dialogues.messages[0].texte.contains("le fichier ne grossit plus"));
}

// At 20:01:10, 3530 s (58:50) remain. The wall clock then jumps by ±1 h, but 10 + 10 + 3510 s of
// elapsed time still end exactly there and one more second stops it. One information message
// reports the jump in milliseconds.
TEST(Programmation, AClockSetDuringAScheduledRecordingMovesNotItsEndAndIsToldOnce)
{
    for (const int decalage : {3600, -3600}) {
        BancEnregistrement b("PROG=[A] 09/12/2026 20:01 - 21:00 > M6 (1)\n");
        const auto tic = [&b](int secondes) {
            b.avancer(secondes);
            b.app->Horloge_Timer();
            return b.app->parties().session.Etat;
        };
        ASSERT_EQ(tic(70), EtatLecteur::Programme) << decalage;  // 20:01:10, 58:50 to go
        // A time-sync correction: the wall clock moves, elapsed time does not.
        b.horloge.maintenantValeur = b.horloge.maintenantValeur.addSecs(decalage);
        EXPECT_EQ(tic(10), EtatLecteur::Programme) << decalage;
        EXPECT_EQ(tic(10), EtatLecteur::Programme) << decalage;
        EXPECT_EQ(tic(58 * 60 + 50 - 20), EtatLecteur::Programme) << decalage;
        EXPECT_EQ(tic(1), EtatLecteur::Arret) << decalage;
        EXPECT_FALSE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
        EXPECT_EQ(b.programmes(), QStringList{"[X] 09/12/2026 20:01 - 21:00 > M6 (1)"}) << decalage;
        b.dialogues.liberer();
        EXPECT_EQ(b.dialogues.messages,
                  (std::vector<Message>{{Message::Information, MessageSautHorloge("M6", decalage * 1000LL)}}))
            << decalage;
    }
}

// A new entry from 20:02 to 22:02 on the same channel overlaps the running 20:01 to 20:03 entry.
// Accepting the merge must move the held end to 22:02 without a second recorder, from the editor,
// from the guide and after a clock jump.
TEST(Programmation, AMergeThatExtendsTheRunningEntryMovesItsHeldEnd)
{
    const QString fusion = "Ce programme empiète avec la programmation de l'émission précédente\n"
                           "sur la même chaîne. Souhaitez-vous fusionner les 2 programmes ?";
    struct Cas {
        const char* nom;
        bool guide;   // programmed from the guide, else the editor's "+"
        int saut;     // the wall clock set by this much (s) before the merge, told once
    };
    const Cas cas[] = {{"editor", false, 0}, {"guide", true, 0}, {"editor after the clock was set", false, 3600}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BancEnregistrement b("PROG=[A] 09/12/2026 20:01 - 20:03 > M6 (1)\n");
        const auto tic = [&b](int secondes) {
            b.avancer(secondes);
            b.app->Horloge_Timer();
            return b.app->parties().session.Etat;
        };
        ASSERT_EQ(tic(70), EtatLecteur::Programme);  // 20:01:10
        // Elapsed time at 20:01:10, the base for the new end: 22:02 is 2 h 0 min 50 s, that is
        // 7250 s, after it.
        const qint64 debut = b.horloge.ecouleValeur;
        if (c.saut) {
            b.horloge.maintenantValeur = b.horloge.maintenantValeur.addSecs(c.saut);
            ASSERT_EQ(tic(10), EtatLecteur::Programme);
        }
        b.dialogues.reponses = {true};
        const ValeursEditeur v{QDate(2026, 12, 9), QTime(20, 2), QTime(22, 2), "M6", 0};
        if (c.guide)
            b.prog().ProgrammerDepuisGuide(v);
        else
            b.prog().ProgOK_Click(v);
        ASSERT_TRUE(b.dialogues.textes().contains(fusion));
        EXPECT_EQ(b.programmes(), QStringList{"[E] 09/12/2026 20:01 - 22:02 > M6 (1)"});
        // Past the old end (20:03) it still records; it ends at the new one, 22:02, in elapsed time.
        EXPECT_EQ(tic(2 * 60), EtatLecteur::Programme);
        // Moves the clock to exactly the new end in elapsed time, whatever has been advanced so
        // far. One more second then stops the recording.
        b.horloge.avancer(debut + (2 * 3600 + 50) * 1000LL - b.horloge.ecouleValeur);
        b.app->Horloge_Timer();
        EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
        EXPECT_EQ(tic(1), EtatLecteur::Arret);
        EXPECT_EQ(b.programmes(), QStringList{"[X] 09/12/2026 20:01 - 22:02 > M6 (1)"});
        EXPECT_EQ(b.lecteurs.lancements.size(), 1u) << "recorded by one recorder, never started twice";
    }
}

// The merge answer is held while the running entry ends. When given, the list has changed, so the
// question is asked again about the current list; the yes then records a new entry.
TEST(Programmation, AMergeAcceptedAfterTheRunningEntryEndedRecordsItAsANewEntry)
{
    BancEnregistrement b("PROG=[A] 09/12/2026 20:01 - 20:03 > M6 (1)\n");
    b.avancer(70);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    b.dialogues.retenir = true;
    b.prog().ProgOK_Click({QDate(2026, 12, 9), QTime(20, 2), QTime(22, 2), "M6", 0});
    // One question is held when the merge is requested.
    ASSERT_EQ(b.dialogues.retenues(), 1);
    // The clock ends the entry before the answer comes.
    b.avancer(120);
    b.app->Horloge_Timer();
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    ASSERT_TRUE(b.dialogues.repondre(true));
    // The list changed meanwhile: asked again, about what it is now.
    ASSERT_EQ(b.dialogues.retenues(), 1);
    ASSERT_TRUE(b.dialogues.repondre(true));
    EXPECT_EQ(b.programmes(), QStringList{"[E] 09/12/2026 20:01 - 22:02 > M6 (1)"});
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    // The merged entry starts its own, second recorder rather than reviving the first.
    EXPECT_EQ(b.lecteurs.lancements.size(), 2u) << "a new recording";
    // Moves the clock to exactly 22:02 wall time by the milliseconds between now and then. The
    // entry ends only one second later.
    b.horloge.avancer(b.horloge.maintenantValeur.msecsTo(QDateTime(QDate(2026, 12, 9), QTime(22, 2))));
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    b.avancer(1);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
}

// In the repeated autumn hour, an entry from 02:30 to 02:32 summer time records its two minutes,
// not the span to the second 02:32. It is skipped where the system lacks zone data.
TEST(Programmation, AnEntryInTheAutumnsRepeatedHourRecordsItsOwnLength)
{
    const FuseauHoraire paris("Europe/Paris");
    if (!QTimeZone("Europe/Paris").isValid())
        GTEST_SKIP() << "no Europe/Paris time zone data";
    // Built by hand so that the clock can be set before start-up, letting the first tick find the
    // entry running.
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1", "M6"}));
    b.ecrire("Kelmor.ini", "PROG=[A] 31/10/2027 02:30 - 02:32 > M6 (1)\n");
    b.horloge.maintenantValeur = heureLocale("2027-10-31T02:30:05+02:00");
    ASSERT_TRUE(b.demarrer());
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    QLabel* taille = b.fond->findChild<QLabel*>("ProgTaille");
    // Ten seconds in, the size label reads 0 Mo with the remaining time.
    b.horloge.avancer(10000);
    b.app->Horloge_Timer();
    ASSERT_NE(taille, nullptr);
    EXPECT_EQ(taille->text(), "0 Mo (-- 00:02)");
    // 5 + 10 + 105 = 120 s since 02:30:00 summer time, the end exactly. It stops only on the next
    // second.
    b.horloge.avancer(105000);  // 02:32:00 summer time
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    b.horloge.avancer(1000);
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
}

// The spring change jumps from 02:00 to 03:00, so 02:15 to 02:45 never occurs on the wall clock.
// The entry must end as [X] with its next occurrence planned, no recorder launched, and an
// exclamation naming the change.
TEST(Programmation, AnEntryInTheHourTheSpringChangeSkipsIsToldNotSilentlyEnded)
{
    const FuseauHoraire paris("Europe/Paris");
    if (!QTimeZone("Europe/Paris").isValid())
        GTEST_SKIP() << "no Europe/Paris time zone data";
    BancApplication b;
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist({"TF1", "M6"}));
    b.ecrire("Kelmor.ini", "PROG=[A] 29/03/2026 02:15 - 02:45 > M6 (H)\n");
    // Starts five seconds before 02:00 winter time; ten seconds later the wall clock reads
    // 03:00:05 summer time.
    b.horloge.maintenantValeur = heureLocale("2026-03-29T01:59:55+01:00");
    ASSERT_TRUE(b.demarrer());
    b.dialogues.messages.clear();
    b.app->Horloge_Timer();
    b.horloge.avancer(10000);  // 03:00:05, summer time
    ASSERT_EQ(b.horloge.maintenantValeur.time().hour(), 3);
    b.app->Horloge_Timer();
    EXPECT_TRUE(b.lecteurs.lancements.empty());
    EXPECT_EQ(b.app->parties().session.programmes.textes(), (QStringList{"[X] 29/03/2026 02:15 - 02:45 > M6 (H)",
                                           "[A] 05/04/2026 02:15 - 02:45 > M6 (H)"}));
    b.dialogues.liberer();
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0].genre, Message::Exclamation);
    EXPECT_TRUE(b.dialogues.messages[0].texte.contains("passage à l'heure d'été"));
}
