/*
 * Tests for the clock tick: DeciderTicHorloge takes a programme list and an EntreeHorloge snapshot
 * of the moment (channels, time, held times left, file size, failure, after-recording options),
 * changes the list's markers in place and returns the actions to carry out, in order. The markers
 * seen here are [A] waiting, [E] recording, [S] stop asked and [X] over; a recurrent entry that
 * ends gets its next occurrence added as a new [A] line. In every sequence checked here
 * ActualiserTitre comes last. The Tic fixture gives each test a fresh snapshot and list, with
 * times built in 2026. The remaining tests cover the text helpers, the after-recording command
 * line and the civil-time instants across daylight-saving changes.
 */
#include "support/ListeProgrammes.h"
#include "engine/DecisionsHorloge.h"
#include "engine/InstantsCivils.h"
#include "engine/ProgListe.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <optional>

namespace {

using G = ActionHorloge::Genre;


// Keeps only each action's kind, in order, so a whole sequence is checked with one EXPECT_EQ.
std::vector<G> genres(const std::vector<ActionHorloge>& actions)
{
    std::vector<G> g;
    for (const auto& a : actions)
        g.push_back(a.genre);
    return g;
}

// indexChaine in the returned actions is a position in e.chaines: here 0 is TF1, 1 France 2 and 2
// M6.
class Tic : public ::testing::Test {
protected:
    EntreeHorloge e;
    ProgListe l;

    Tic() { e.chaines = {"TF1", "France 2", "M6"}; }

    // Builds the moment from a date and time with no zone given, so in local time. The list is
    // passed by reference and may be changed by the call.
    std::vector<ActionHorloge> tic(int jour, int mois, const QTime& heure)
    {
        // The year is fixed at 2026; tests about other years set e.maintenant themselves and call
        // DeciderTicHorloge directly.
        e.maintenant = QDateTime(QDate(2026, mois, jour), heure);
        return DeciderTicHorloge(l, e);
    }
};

}  // namespace

// The wall-clock hours differ between the calls on purpose: only the time left decides.
TEST_F(Tic, ManualRecordingStopsOnceItsTimeLeftIsAWholeSecondPast)
{
    // Elapsed time alone decides, whatever the wall clock says.
    e.resteEnregistrementMs = -999;
    // At -999 ms the end is not yet a whole second past, so nothing stops.
    EXPECT_EQ(genres(tic(9, 12, QTime(23, 0))), std::vector<G>{G::ActualiserTitre});
    e.resteEnregistrementMs = -1000;
    // At -1000 ms the manual recording stops, and the stop comes before the title refresh.
    EXPECT_EQ(genres(tic(9, 12, QTime(1, 0))), (std::vector<G>{G::ArreterEnregistrementManuel, G::ActualiserTitre}));
    // With no manual recording at all, nothing is stopped.
    e.resteEnregistrementMs.reset();
    EXPECT_EQ(genres(tic(9, 12, QTime(23, 0))), std::vector<G>{G::ActualiserTitre});
}

TEST_F(Tic, DueEntryStartsWithTheLastChannelOfThatName)
{
    // Indexes 0 and 2 are exactly "France 2" and index 3 differs only in case: the chosen index is
    // 2, so matching is exact and takes the last match.
    e.chaines = {"France 2", "TF1", "France 2", "france 2"};
    l = liste({"[A] 09/12/2026 20:00 - 22:00 > France 2 (1)", "[A] 09/12/2026 22:30 - 23:00 > TF1 (1)"});
    // At exactly 20:00:00 the start is not yet passed, and the entry stays [A].
    EXPECT_EQ(genres(tic(9, 12, QTime(20, 0, 0))), std::vector<G>{G::ActualiserTitre});  // not yet passed
    EXPECT_EQ(l.ligne(0).marqueur, QChar(u'A'));

    const auto actions = tic(9, 12, QTime(20, 30, 0));
    ASSERT_EQ(genres(actions), (std::vector<G>{G::DemarrerProgramme, G::ActualiserTitre}));
    EXPECT_EQ(actions[0].ligne, 0);
    EXPECT_EQ(actions[0].indexChaine, 2);
    EXPECT_EQ(actions[0].chaine, "France 2");
    // 30 of the 120 minutes are gone when it starts: 30 / 120 = 0.25.
    EXPECT_DOUBLE_EQ(actions[0].progression, 0.25);  // started part-way
    EXPECT_EQ(l.textes(), (QStringList{"[E] 09/12/2026 20:00 - 22:00 > France 2 (1)",
                                       "[A] 09/12/2026 22:30 - 23:00 > TF1 (1)"}));
}

// Both entries name channels missing from e.chaines; the daily one is marked over and gets no next
// occurrence.
TEST_F(Tic, UnknownChannelEndsTheEntryAndItsSeriesAndIsToldOnce)
{
    l = liste({"[A] 09/12/2026 20:00 - 22:00 > Canal Disparu (Q)", "[A] 09/12/2026 22:30 - 23:00 > Ancienne (1)"});
    auto actions = tic(9, 12, QTime(20, 0, 10));
    ASSERT_EQ(genres(actions), (std::vector<G>{G::Avertir, G::ActualiserTitre}));
    EXPECT_EQ(actions[0].ligne, 0);
    EXPECT_EQ(actions[0].texte,
              "L'enregistrement programmé le 09/12/2026 à 20:00 sur « Canal Disparu » n'a pas eu lieu :\n"
              "cette chaîne ne figure plus dans la liste des chaînes.\n\n"
              "Les enregistrements suivants de cette programmation récurrente\n"
              "n'auront pas lieu non plus : programmez-la de nouveau sur une chaîne de la liste.");
    EXPECT_EQ(l.textes(), (QStringList{"[X] 09/12/2026 20:00 - 22:00 > Canal Disparu (Q)",
                                       "[A] 09/12/2026 22:30 - 23:00 > Ancienne (1)"}));
    // Once: the entry is over, the next ticks say nothing of it.
    EXPECT_EQ(genres(tic(9, 12, QTime(20, 0, 20))), std::vector<G>{G::ActualiserTitre});

    actions = tic(9, 12, QTime(22, 30, 5));
    ASSERT_EQ(genres(actions), (std::vector<G>{G::Avertir, G::ActualiserTitre}));
    EXPECT_EQ(actions[0].ligne, 1);
    EXPECT_EQ(actions[0].texte,
              "L'enregistrement programmé le 09/12/2026 à 22:30 sur « Ancienne » n'a pas eu lieu :\n"
              "cette chaîne ne figure plus dans la liste des chaînes.");
    // Neither the user's program nor the shutdown follows: nothing was recorded.
    l = liste({"[A] 09/12/2026 20:00 - 22:00 > Canal Disparu (1)"});
    e.programmeApres = true;
    e.programme = "/usr/bin/traiter";
    e.extinction = true;
    EXPECT_EQ(genres(tic(9, 12, QTime(20, 1))), (std::vector<G>{G::Avertir, G::ActualiserTitre}));
}

TEST_F(Tic, RunningEntryShowsSizeAndTimeLeft)
{
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
    // 3 GiB divided by 1048576 gives 3072 Mo. From 20:45:30, 1 h 14 min 30 s remain, shown rounded
    // up to 01:15; 45 min 30 s is 2730 of the 7200 seconds.
    e.tailleFichier = 3LL * 1024 * 1024 * 1024;
    auto actions = tic(9, 12, QTime(20, 45, 30));
    ASSERT_EQ(genres(actions), (std::vector<G>{G::SuivreProgramme, G::ActualiserTitre}));
    EXPECT_EQ(actions[0].texte, "3072 Mo (-- 01:15)");
    EXPECT_EQ(actions[0].texteTaille, "3072 Mo");
    EXPECT_NEAR(actions[0].progression, 2730.0 / 7200.0, 1e-9);

    // no file yet: the size shown so far stays
    e.tailleFichier = -1;
    // A size of -1 means no file yet: the size text already held in the snapshot is shown again.
    e.texteTaille = "12 Mo";
    // One second before the end still reads 00:01, and the entry stays [E].
    actions = tic(9, 12, QTime(21, 59, 59));
    EXPECT_EQ(actions[0].texte, "12 Mo (-- 00:01)");
    EXPECT_EQ(actions[0].texteTaille, "12 Mo");
    EXPECT_EQ(l.ligne(0).marqueur, QChar(u'E'));

    // beyond 4 GiB the size keeps counting
    e.tailleFichier = 5LL * 1024 * 1024 * 1024 + 1048575;
    EXPECT_EQ(tic(9, 12, QTime(21, 0))[0].texteTaille, "5120 Mo");
}

TEST_F(Tic, OneOffEntryEndsAfterItsEnd)
{
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
    // The end minute itself is still recorded; only 22:00:01 ends the entry.
    EXPECT_EQ(genres(tic(9, 12, QTime(22, 0, 0))), (std::vector<G>{G::SuivreProgramme, G::ActualiserTitre}));
    const auto actions = tic(9, 12, QTime(22, 0, 1));
    EXPECT_EQ(genres(actions), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::ActualiserTitre}));
    // At the end the bar is full and the time left reads 00:00.
    EXPECT_EQ(actions[0].texte, "0 Mo (-- 00:00)");
    EXPECT_DOUBLE_EQ(actions[0].progression, 1.0);
    EXPECT_EQ(l.textes(), QStringList{"[X] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
}

TEST_F(Tic, RecurrentEntriesArePlannedAgain)
{
    // From a Friday: daily (Q) goes on on Saturday 12/12, (L) on Monday 14/12, weekly (H) on
    // Friday 18/12.
    l = liste({"[E] 11/12/2026 20:00 - 21:00 > TF1 (L)",     // Friday
               "[E] 11/12/2026 20:00 - 21:00 > M6 (Q)",
               "[E] 11/12/2026 20:00 - 21:00 > France 2 (H)"});
    tic(11, 12, QTime(21, 1));
    // The new lines follow the ended ones in date order, not in the order of the lines they came
    // from.
    EXPECT_EQ(l.textes(), (QStringList{"[X] 11/12/2026 20:00 - 21:00 > TF1 (L)",
                                       "[X] 11/12/2026 20:00 - 21:00 > M6 (Q)",
                                       "[X] 11/12/2026 20:00 - 21:00 > France 2 (H)",
                                       "[A] 12/12/2026 20:00 - 21:00 > M6 (Q)",
                                       "[A] 14/12/2026 20:00 - 21:00 > TF1 (L)",
                                       "[A] 18/12/2026 20:00 - 21:00 > France 2 (H)"}));
}

// 2027 is not a leap year, so the 31st becomes 28/02. Planned from the 28th, the next month gives
// 28/03: the shortened day is kept, not restored to the 31st.
TEST_F(Tic, MonthlyEntryOfThe31stKeepsTheShorterMonthsLastDay)
{
    e.maintenant = QDateTime(QDate(2027, 1, 31), QTime(23, 1));
    l = liste({"[E] 31/01/2027 22:00 - 23:00 > TF1 (M)"});
    DeciderTicHorloge(l, e);
    EXPECT_EQ(l.ligne(1).texte(), "[A] 28/02/2027 22:00 - 23:00 > TF1 (M)");
    l.Nettoyer_Click();
    l.remplacer(0, *LigneProgramme::depuisTexte("[E] 28/02/2027 22:00 - 23:00 > TF1 (M)"));
    e.maintenant = QDateTime(QDate(2027, 2, 28), QTime(23, 1));
    DeciderTicHorloge(l, e);
    EXPECT_EQ(l.ligne(1).texte(), "[A] 28/03/2027 22:00 - 23:00 > TF1 (M)");
}

// Waiting entries dated in year one, seen long after their end, must land on the occurrence that
// stepping one occurrence at a time would reach.
TEST_F(Tic, YearOneEntriesSeenAfterTheirEndArePlannedWhereTheWalkTakesThem)
{
    const QString entrees[] = {"[A] 01/01/0001 20:00 - 21:00 > TF1 (Q)", "[A] 01/01/0001 20:00 - 21:00 > TF1 (L)",
                               "[A] 01/01/0001 23:30 - 00:30 > TF1 (L)", "[A] 01/01/0001 20:00 - 21:00 > TF1 (H)",
                               "[A] 31/01/0001 20:00 - 21:00 > TF1 (M)", "[A] 01/01/0001 20:00 - 21:00 > TF1 (M)"};
    const QDateTime dates[] = {QDateTime(QDate(2026, 12, 9), QTime(18, 0)),
                               QDateTime(QDate(2026, 12, 12), QTime(23, 0)),   // Saturday
                               QDateTime(QDate(2026, 12, 14), QTime(0, 15)),   // Monday, just after midnight
                               QDateTime(QDate(2028, 2, 29), QTime(21, 0))};  // the very minute of an end
    for (const QDateTime& maintenant : dates)
        for (const QString& texte : entrees) {
            // The walk, one occurrence at a time, as the clock used to plan.
            LigneProgramme attendue = *LigneProgramme::depuisTexte(texte);
            // A count of civil minutes, comparable with minuteFin, so the loop below can tell
            // whether an occurrence is over.
            const qint64 minute = MinuteCivile(maintenant.date(), maintenant.time());
            // The do-while always steps at least once, since the entry itself is past. Because the
            // test is >=, an occurrence whose end minute is the present minute, as on 29/02/2028
            // at 21:00, is skipped too.
            do
                attendue.date = ProchaineDate(attendue.date, attendue.frequence);
            while (minute >= attendue.minuteFin());

            l = liste({texte});
            e.maintenant = maintenant;
            // A waiting entry seen only after its end records nothing: the only action is the
            // title refresh.
            EXPECT_EQ(genres(DeciderTicHorloge(l, e)), std::vector<G>{G::ActualiserTitre});
            ASSERT_EQ(l.nombre(), 2);
            EXPECT_EQ(l.ligne(1).texte(), attendue.texte()) << maintenant.toString(Qt::ISODate).toStdString();
        }
    // Monthly on the 31st from year one: the first February shortens the day to 28, and it stays
    // 28 up to December 2026.
    l = liste({"[A] 31/01/0001 20:00 - 21:00 > TF1 (M)"});
    tic(9, 12, QTime(18, 0));
    EXPECT_EQ(l.ligne(1).texte(), "[A] 28/12/2026 20:00 - 21:00 > TF1 (M)");
}

TEST_F(Tic, OvernightEntryEndsOnTheNextDay)
{
    // 23:30 to 00:30 ends on the next calendar day.
    l = liste({"[E] 09/12/2026 23:30 - 00:30 > TF1 (Q)"});
    EXPECT_EQ(genres(tic(9, 12, QTime(23, 59))), (std::vector<G>{G::SuivreProgramme, G::ActualiserTitre}));
    // At midnight on the 10th, 30 minutes are still left.
    EXPECT_EQ(tic(10, 12, QTime(0, 0))[0].texte, "0 Mo (-- 00:30)");
    tic(10, 12, QTime(0, 30, 1));
    // The next daily occurrence is dated by its start, 10/12 at 23:30.
    EXPECT_EQ(l.textes(), (QStringList{"[X] 09/12/2026 23:30 - 00:30 > TF1 (Q)",
                                       "[A] 10/12/2026 23:30 - 00:30 > TF1 (Q)"}));
}

TEST_F(Tic, StopRequestEndsKeepsTheSeriesRunsTheProgramButNeverShutsDown)
{
    // The shutdown is asked for, yet a stop request does not bring it.
    e.extinction = true;
    l = liste({"[S] 09/12/2026 20:00 - 22:00 > TF1 (Q)"});
    EXPECT_EQ(genres(tic(9, 12, QTime(20, 30))),
              (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::ActualiserTitre}));
    // Stopped at 20:30, well before its end, the daily series still gets its next day.
    EXPECT_EQ(l.textes(), (QStringList{"[X] 09/12/2026 20:00 - 22:00 > TF1 (Q)",
                                       "[A] 10/12/2026 20:00 - 22:00 > TF1 (Q)"}));

    l = liste({"[S] 09/12/2026 20:00 - 22:00 > TF1 (Q)"});
    e.programmeApres = true;
    e.programme = "/usr/bin/convertir";
    // %1 stands for the recorded file's name without folder or extension, so the argument is
    // "Kelmor TF1".
    e.argumentsProgramme = "%1";
    e.fichierEnregistre = "/home/u/Vidéos/Kelmor TF1.ts";
    const auto actions = tic(9, 12, QTime(20, 30));
    ASSERT_EQ(genres(actions), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::LancerProgrammeApres,
                                               G::ActualiserTitre}));
    EXPECT_EQ(actions[2].programme, "/usr/bin/convertir");
    EXPECT_EQ(actions[2].arguments, QStringList{"Kelmor TF1"});
}

TEST_F(Tic, EndOfRecordingShutsDownUnlessTheUserProgramRuns)
{
    // A one-off entry ending with the shutdown option set brings ProgrammerExtinction, with the
    // text shown to the user.
    e.extinction = true;
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
    auto actions = tic(9, 12, QTime(22, 0, 5));
    ASSERT_EQ(genres(actions), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::ProgrammerExtinction,
                                               G::ActualiserTitre}));
    EXPECT_EQ(actions[2].texte,
              "L'extinction de l'ordinateur à la fin de cet enregistrement a été programmé par Kelmor. "
              "Cliquez sur le gros bouton vert [Annuler l'extinction automatique] dans la fenêtre d'Kelmor "
              "pour interrompre ce processus.");

    // With the user's program also asked for, that program runs and no shutdown is planned.
    e.programmeApres = true;
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
    actions = tic(9, 12, QTime(22, 0, 5));
    EXPECT_EQ(genres(actions), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::LancerProgrammeApres,
                                               G::ActualiserTitre}));
}

TEST_F(Tic, PlannedOccurrenceNeverDeletesAnotherEntry)
{
    // The next daily TF1 occurrence, 10/12 20:00 to 22:00, would overlap M6's 21:30 to 23:00, so
    // it moves on a day and M6's entry is kept.
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (Q)", "[A] 10/12/2026 21:30 - 23:00 > M6 (1)"});
    const auto actions = tic(9, 12, QTime(22, 0, 1));
    EXPECT_EQ(l.textes(), (QStringList{"[X] 09/12/2026 20:00 - 22:00 > TF1 (Q)",
                                       "[A] 10/12/2026 21:30 - 23:00 > M6 (1)",
                                       "[A] 11/12/2026 20:00 - 22:00 > TF1 (Q)"}));
    // The move is reported with Informer, not as a warning.
    ASSERT_EQ(genres(actions), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::Informer,
                                               G::ActualiserTitre}));
    EXPECT_EQ(actions[2].texte,
              "L'enregistrement récurrent de TF1 prévu le 10/12/2026 à 20:00 empiète sur une autre programmation.\n"
              "Il est reporté le 11/12/2026 à 20:00.");
}

TEST_F(Tic, FullDayEntryFollowsItselfWithoutRemovingItself)
{
    // A start equal to its end is a whole day: this one runs from 09/12 20:00 to 10/12 20:00.
    l = liste({"[E] 09/12/2026 20:00 - 20:00 > TF1 (Q)", "[A] 12/12/2026 21:00 - 22:00 > M6 (1)"});
    const auto actions = tic(10, 12, QTime(20, 0, 1));
    // the next occurrence touches the one just ended and starts at once
    EXPECT_EQ(l.textes(), (QStringList{"[X] 09/12/2026 20:00 - 20:00 > TF1 (Q)",
                                       "[E] 10/12/2026 20:00 - 20:00 > TF1 (Q)",
                                       "[A] 12/12/2026 21:00 - 22:00 > M6 (1)"}));
    ASSERT_EQ(genres(actions), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::DemarrerProgramme,
                                               G::ActualiserTitre}));
    // The new occurrence is placed at index 1, before the later M6 entry, and the start action
    // names that index and TF1's channel index.
    EXPECT_EQ(actions[2].ligne, 1);
    EXPECT_EQ(actions[2].indexChaine, 0);
}

TEST_F(Tic, WaitingEntrySeenOnlyAfterItsEndIsNotRecorded)
{
    // Both entries are from two days earlier; the one-off one simply ends.
    l = liste({"[A] 07/12/2026 20:00 - 22:00 > TF1 (1)", "[A] 07/12/2026 22:30 - 23:00 > M6 (Q)"});
    const auto actions = tic(9, 12, QTime(21, 0));
    EXPECT_EQ(genres(actions), std::vector<G>{G::ActualiserTitre});
    // the daily one goes on with the first occurrence still to come
    EXPECT_EQ(l.textes(), (QStringList{"[X] 07/12/2026 20:00 - 22:00 > TF1 (1)",
                                       "[X] 07/12/2026 22:30 - 23:00 > M6 (Q)",
                                       "[A] 09/12/2026 22:30 - 23:00 > M6 (Q)"}));
}

TEST_F(Tic, RecordingThatOutlivedItsOccurrencesIsPlannedInTheFuture)
{
    // At 23:00 on the 9th that day's 20:00 to 22:00 occurrence is already over, so the next one
    // planned is on the 10th.
    l = liste({"[E] 07/12/2026 20:00 - 22:00 > TF1 (Q)"});
    tic(9, 12, QTime(23, 0));
    EXPECT_EQ(l.ligne(1).texte(), "[A] 10/12/2026 20:00 - 22:00 > TF1 (Q)");
}

TEST(TicEteHiver, DailyEntryKeepsItsWallClockTimeAcrossDstChanges)
{
    // The test needs the system's time zone data and is skipped without it.
    const QTimeZone paris("Europe/Paris");
    if (!paris.isValid())
        GTEST_SKIP() << "no Europe/Paris time zone data";
    EntreeHorloge e;
    e.chaines = {"TF1"};
    ProgListe l = liste({"[E] 28/03/2026 02:30 - 03:30 > TF1 (Q)"});
    e.maintenant = QDateTime(QDate(2026, 3, 28), QTime(3, 30, 5), paris);
    DeciderTicHorloge(l, e);
    // The next day's 02:30 is written as is, even though that wall time does not exist on the
    // night of the spring change.
    EXPECT_EQ(l.ligne(1).texte(), "[A] 29/03/2026 02:30 - 03:30 > TF1 (Q)");
    // 02:30 does not exist that night: the entry is due once the clock reads 03:00
    e.maintenant = QDateTime(QDate(2026, 3, 29), QTime(1, 59, 55), paris).addSecs(10);
    ASSERT_EQ(e.maintenant.time().hour(), 3);
    EXPECT_EQ(DeciderTicHorloge(l, e)[0].genre, ActionHorloge::DemarrerProgramme);
    e.maintenant = QDateTime(QDate(2026, 3, 29), QTime(3, 30, 5), paris);
    DeciderTicHorloge(l, e);
    EXPECT_EQ(l.ligne(2).texte(), "[A] 30/03/2026 02:30 - 03:30 > TF1 (Q)");

    l = liste({"[E] 24/10/2026 02:30 - 03:30 > TF1 (Q)"});
    // Autumn change the next night: 02:00 to 03:00 comes twice on 25/10.
    e.maintenant = QDateTime(QDate(2026, 10, 24), QTime(3, 31), paris);
    DeciderTicHorloge(l, e);
    l.Nettoyer_Click();
    EXPECT_EQ(l.textes(), QStringList{"[A] 25/10/2026 02:30 - 03:30 > TF1 (Q)"});
    e.maintenant = QDateTime(QDate(2026, 10, 25), QTime(2, 30, 5), paris);
    // The entry starts at the first 02:30; at 03:30 it has ended and the 26th is planned.
    EXPECT_EQ(DeciderTicHorloge(l, e)[0].genre, ActionHorloge::DemarrerProgramme);
    e.maintenant = QDateTime(QDate(2026, 10, 25), QTime(3, 30, 5), paris);
    DeciderTicHorloge(l, e);
    EXPECT_EQ(l.ligne(1).texte(), "[A] 26/10/2026 02:30 - 03:30 > TF1 (Q)");
}

TEST(CommandeApresEnregistrement, PlaceholdersArReplacedOncePerArgument)
{
    // The file name itself holds %2 and %0: they must come through as written, since each argument
    // is replaced once.
    const QString fichier = "/home/moi/Mes vidéos/Kelmor Canal %2 %0 du 09-12.mpg";
    // %0 is the folder, %1 the name without extension and %2 the extension; %3 is left as it is.
    // In %%1 the first % stays and %1 is replaced. Quotes of either kind group words and are
    // removed, and "" gives an empty argument.
    const CommandeProgramme c = CommandeApresEnregistrement(
        "/opt/Mon Outil/conv", "-i \"%0/%1.%2\" --ext=%2 \"\" %3 %%1 -o '%1'", fichier);
    EXPECT_EQ(c.programme, "/opt/Mon Outil/conv");
    EXPECT_EQ(c.arguments, (QStringList{"-i", fichier, "--ext=mpg", "", "%3",
                                        "%Kelmor Canal %2 %0 du 09-12", "-o",
                                        "Kelmor Canal %2 %0 du 09-12"}));
    // Inside one kind of quote, the other kind is kept as a plain character.
    EXPECT_EQ(CommandeApresEnregistrement("p", "'a \"b' \"c 'd\"", "/x.ts").arguments,
              (QStringList{"a \"b", "c 'd"}));
    // For "/sansextension" both the folder and the extension are empty, and they still count as
    // two arguments.
    EXPECT_EQ(CommandeApresEnregistrement("p", "  %0   %2  ", "/sansextension").arguments, (QStringList{"", ""}));
    EXPECT_TRUE(CommandeApresEnregistrement("p", "", "/a/b.ts").arguments.isEmpty());
}

TEST(TextesHorloge, SizeTimeLeftAndFreeSpace)
{
    // Sizes are cut down to whole MiB: 1048575 bytes is still 0 Mo.
    EXPECT_EQ(TexteTaille(0), "0 Mo");
    EXPECT_EQ(TexteTaille(1048575), "0 Mo");
    EXPECT_EQ(TexteTaille(3LL << 30), "3072 Mo");
    // Minutes are shown as hours and minutes without wrapping at a day, and a negative time reads
    // 00:00.
    EXPECT_EQ(TexteTempsRestant("5 Mo", 24 * 60), "5 Mo (-- 24:00)");
    EXPECT_EQ(TexteTempsRestant("5 Mo", 61), "5 Mo (-- 01:01)");
    EXPECT_EQ(TexteTempsRestant("5 Mo", -1), "5 Mo (-- 00:00)");

    // The group separator is read from QLocale, so the expectation matches whatever character the
    // locale data uses.
    const QString groupe = QLocale(QLocale::French, QLocale::France).groupSeparator();
    EXPECT_EQ(AfficherEspaceLibre(0), "0 Go");
    // 3 << 29 bytes is 1.5 GiB, shown with a French decimal comma; whole values get no decimals.
    EXPECT_EQ(AfficherEspaceLibre(3LL << 29), "1,5 Go");
    EXPECT_EQ(AfficherEspaceLibre(50LL << 30), "50 Go");
    EXPECT_EQ(AfficherEspaceLibre((1234LL << 30) + (1LL << 28)), "1" + groupe + "234,25 Go");
    // A negative free space gives no text at all.
    EXPECT_EQ(AfficherEspaceLibre(-1), std::nullopt);
    EXPECT_EQ(FractionEspaceLibre(25, 100), 0.25);
    // A total of zero gives no fraction rather than a division by zero.
    EXPECT_EQ(FractionEspaceLibre(25, 0), std::nullopt);
}

TEST_F(Tic, AFailedRecordingEndsItsEntryBeforeItsEndAndIsToldWithoutProgramOrShutdown)
{
    e.programmeApres = true;
    e.extinction = true;
    // The failure text given in the snapshot is passed on as the warning's text.
    e.echecEnregistrement = QString("perdu");
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (Q)"});
    // The failure ends the entry at 20:30, well before 22:00, and neither the program nor the
    // shutdown follows.
    const auto actions = tic(9, 12, QTime(20, 30));
    // The series goes on: the next occurrence may be received.
    EXPECT_EQ(l.textes(), (QStringList{"[X] 09/12/2026 20:00 - 22:00 > TF1 (Q)",
                                       "[A] 10/12/2026 20:00 - 22:00 > TF1 (Q)"}));
    ASSERT_EQ(genres(actions),
              (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::Avertir, G::ActualiserTitre}));
    EXPECT_EQ(actions[2].texte, "perdu");

    // Already told: it ends silently.
    e.echecEnregistrement = QString();
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
    EXPECT_EQ(genres(tic(9, 12, QTime(20, 30))),
              (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::ActualiserTitre}));
}

TEST_F(Tic, ARecorderLostAfterAStopRequestOrAtTheEndIsNoFailure)
{
    e.programmeApres = true;
    e.echecEnregistrement = QString("perdu");
    // A failure reported after a stop request or after the end does not count: the user's program
    // still runs.
    l = liste({"[S] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
    EXPECT_EQ(genres(tic(9, 12, QTime(20, 30))), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme,
                                                                G::LancerProgrammeApres, G::ActualiserTitre}));
    l = liste({"[E] 09/12/2026 20:00 - 22:00 > TF1 (1)"});
    EXPECT_EQ(genres(tic(9, 12, QTime(22, 0, 1))), (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme,
                                                                  G::LancerProgrammeApres, G::ActualiserTitre}));
}

TEST_F(Tic, ARunningEntryEndsOnItsHeldElapsedTimeWhateverTheWallClockSays)
{
    const struct {
        const char* quoi;
        QTime heure;
        std::optional<qint64> reste;
        std::vector<G> attendu;
        // nullptr when the progress text is not checked, in the cases where the entry ends.
        const char* texte;  // of the progress, when it is followed
    } cas[] = {
        {"set forward an hour", QTime(21, 30), 30 * 60000, {G::SuivreProgramme, G::ActualiserTitre}, "0 Mo (-- 00:30)"},
        {"set back an hour, end not passed by a second", QTime(20, 10), -999,
         {G::SuivreProgramme, G::ActualiserTitre}, "0 Mo (-- 00:00)"},
        {"set back an hour, end passed", QTime(20, 10), -1000,
         {G::SuivreProgramme, G::TerminerProgramme, G::ActualiserTitre}, nullptr},
        {"no held end: the wall clock", QTime(21, 0, 1), std::nullopt,
         {G::SuivreProgramme, G::TerminerProgramme, G::ActualiserTitre}, nullptr},
        {"no held end, not yet", QTime(20, 45, 30), std::nullopt, {G::SuivreProgramme, G::ActualiserTitre},
         "0 Mo (-- 00:15)"},
    };
    for (const auto& c : cas) {
        l = liste({"[E] 09/12/2026 20:00 - 21:00 > M6 (1)"});
        // resteProgrammeMs is the held time left; when it is set it decides the end instead of the
        // wall clock.
        e.resteProgrammeMs = c.reste;
        const auto actions = tic(9, 12, c.heure);
        EXPECT_EQ(genres(actions), c.attendu) << c.quoi;
        if (c.texte) {
            EXPECT_EQ(actions[0].texte, c.texte) << c.quoi;
        }
    }
    // Half of the held time gone: half of the bar, whatever the hour shows.
    l = liste({"[E] 09/12/2026 20:00 - 21:00 > M6 (1)"});
    e.resteProgrammeMs = 30 * 60000;
    EXPECT_DOUBLE_EQ(tic(9, 12, QTime(3, 0))[0].progression, 0.5);
}

TEST_F(Tic, ADueEntryTakesOverFromOneWhoseHeldEndIsStillToCome)
{
    l = liste({"[E] 09/12/2026 20:00 - 21:00 > M6 (1)", "[A] 09/12/2026 21:00 - 22:00 > TF1 (1)"});
    // The wall clock already reads TF1's start while M6 still holds 50 minutes: M6 ends and TF1
    // starts on the same tick.
    e.resteProgrammeMs = 50 * 60000;  // the clock was set forward
    EXPECT_EQ(genres(tic(9, 12, QTime(21, 0, 5))),
              (std::vector<G>{G::SuivreProgramme, G::TerminerProgramme, G::DemarrerProgramme, G::ActualiserTitre}));
    EXPECT_EQ(l.textes(), (QStringList{"[X] 09/12/2026 20:00 - 21:00 > M6 (1)", "[E] 09/12/2026 21:00 - 22:00 > TF1 (1)"}));
}

TEST(TicEteHiver, AStartingEntryHoldsItsRealTimeLeft)
{
    const QTimeZone paris("Europe/Paris");
    if (!paris.isValid())
        GTEST_SKIP() << "no Europe/Paris time zone data";
    EntreeHorloge e;
    e.chaines = {"TF1"};
    // 01:30 to 03:30 on the night of the spring change is one real hour.
    ProgListe l = liste({"[A] 29/03/2026 01:30 - 03:30 > TF1 (1)"});
    e.maintenant = QDateTime(QDate(2026, 3, 29), QTime(1, 30, 10), paris);
    auto actions = DeciderTicHorloge(l, e);
    ASSERT_EQ(actions[0].genre, ActionHorloge::DemarrerProgramme);
    EXPECT_EQ(actions[0].resteMs, 3600 * 1000 - 10 * 1000);
    // An ordinary day: what the wall clock shows, to the millisecond.
    l = liste({"[A] 09/12/2026 20:00 - 21:00 > TF1 (1)"});
    e.maintenant = QDateTime(QDate(2026, 12, 9), QTime(20, 0, 10, 500), paris);
    // 20:00:10.500 leaves 3600000 - 10500 = 3589500 ms.
    EXPECT_EQ(DeciderTicHorloge(l, e)[0].resteMs, 3600 * 1000 - 10500);
}

TEST(TicEteHiver, AnEntryInTheAutumnsRepeatedHourLastsItsOwnLength)
{
    const QTimeZone paris("Europe/Paris");
    if (!paris.isValid())
        GTEST_SKIP() << "no Europe/Paris time zone data";
    EntreeHorloge e;
    e.chaines = {"TF1"};
    // 31/10/2027: 02:00 to 03:00 comes twice, first in summer time (+02:00), then in winter time.
    const QDateTime ete = QDateTime::fromString("2027-10-31T02:30:05+02:00", Qt::ISODate).toTimeZone(paris);
    const QDateTime hiver = QDateTime::fromString("2027-10-31T02:31:00+01:00", Qt::ISODate).toTimeZone(paris);
    struct Cas {
        const char* ligne;
        QDateTime maintenant;
        qint64 resteMs;
        const char* debut;  // the instant its start was reached
    };
    const Cas cas[] = {
        {"[A] 31/10/2027 02:30 - 02:32 > TF1 (1)", ete, 2 * 60 * 1000 - 5000, "2027-10-31T00:30:00Z"},
        // Reached in the second pass of the hour (a start then), it ends in that pass.
        {"[A] 31/10/2027 02:30 - 02:32 > TF1 (1)", hiver, 60 * 1000, "2027-10-31T01:30:00Z"},
        // Across the change: 01:30 summer time to 02:40 winter time is two hours and ten minutes.
        {"[A] 31/10/2027 01:30 - 02:40 > TF1 (1)",
         QDateTime::fromString("2027-10-31T01:30:05+02:00", Qt::ISODate).toTimeZone(paris), 70 * 60 * 1000 - 5000,
         "2027-10-30T23:30:00Z"},
        // The end's first instant after the start: 02:20 summer time, not an hour later.
        {"[A] 31/10/2027 01:50 - 02:20 > TF1 (1)",
         QDateTime::fromString("2027-10-31T01:50:05+02:00", Qt::ISODate).toTimeZone(paris), 30 * 60 * 1000 - 5000,
         "2027-10-30T23:50:00Z"},
    };
    // Each case checks the held time left and debutMs, the start instant in UTC ms, so the two
    // passes of the repeated hour are told apart.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        ProgListe l = liste({c.ligne});
        e.maintenant = c.maintenant;
        const auto actions = DeciderTicHorloge(l, e);
        ASSERT_EQ(actions[0].genre, ActionHorloge::DemarrerProgramme);
        EXPECT_EQ(actions[0].resteMs, c.resteMs);
        EXPECT_EQ(actions[0].debutMs, QDateTime::fromString(c.debut, Qt::ISODate).toMSecsSinceEpoch());
    }
}

TEST(TicEteHiver, AWallClockTimeHasNoInstantOneOrTwo)
{
    const QTimeZone paris("Europe/Paris");
    if (!paris.isValid())
        GTEST_SKIP() << "no Europe/Paris time zone data";
    // A Paris date-time far from either change; the wall times below are read in its zone.
    const QDateTime ref(QDate(2027, 1, 1), QTime(12, 0), paris);
    const auto utc = [](const char* iso) { return QDateTime::fromString(iso, Qt::ISODate).toMSecsSinceEpoch(); };
    // 02:30 does not exist on the spring-change day, so there is no instant at all.
    EXPECT_TRUE(InstantsCivils(QDate(2027, 3, 28), QTime(2, 30), ref).empty());
    EXPECT_EQ(InstantsCivils(QDate(2027, 3, 28), QTime(3, 30), ref), std::vector<qint64>{utc("2027-03-28T01:30:00Z")});
    // In the repeated autumn hour 02:30 has two instants, given in order, summer time first.
    EXPECT_EQ(InstantsCivils(QDate(2027, 10, 31), QTime(2, 30), ref),
              (std::vector<qint64>{utc("2027-10-31T00:30:00Z"), utc("2027-10-31T01:30:00Z")}));
    // The first instant strictly after 00:30Z: 00:30Z itself matches 02:30, so the answer is the
    // second pass at 01:30Z.
    EXPECT_EQ(PremierInstantApres(QDate(2027, 10, 31), QTime(2, 30), utc("2027-10-31T00:30:00Z"), ref),
              utc("2027-10-31T01:30:00Z"));
    // The start is the latest matching instant not after the given moment: 00:40Z gives 00:30Z,
    // and 01:31Z gives the second pass at 01:30Z.
    EXPECT_EQ(InstantDebut(QDate(2027, 10, 31), QTime(2, 30), utc("2027-10-31T00:40:00Z"), ref),
              utc("2027-10-31T00:30:00Z"));
    EXPECT_EQ(InstantDebut(QDate(2027, 10, 31), QTime(2, 30), utc("2027-10-31T01:31:00Z"), ref),
              utc("2027-10-31T01:30:00Z"));
}

TEST(TicEteHiver, AnEntryWhollyInTheHourTheSpringChangeSkipsIsTold)
{
    const QTimeZone paris("Europe/Paris");
    if (!paris.isValid())
        GTEST_SKIP() << "no Europe/Paris time zone data";
    EntreeHorloge e;
    e.chaines = {"TF1"};
    ProgListe l;
    std::vector<ActionHorloge> actions;
    // 02:15 to 02:45 never comes that night: the next tick reads 03:00.
    for (const QChar frequence : {u'1', u'H'}) {
        l = liste({QString("[A] 29/03/2026 02:15 - 02:45 > TF1 (%1)").arg(frequence)});
        e.maintenant = QDateTime(QDate(2026, 3, 29), QTime(3, 0, 5), paris);
        actions = DeciderTicHorloge(l, e);
        ASSERT_EQ(genres(actions), (std::vector<G>{G::Avertir, G::ActualiserTitre})) << frequence.toLatin1();
        EXPECT_EQ(actions[0].texte, "L'enregistrement programmé le 29/03/2026 à 02:15 sur « TF1 » n'a pas eu lieu :\n"
                                    "cette heure n'existe pas ce jour-là (passage à l'heure d'été).");
        EXPECT_EQ(l.ligne(0).marqueur, QChar(u'X'));
        // A weekly series goes on the next week.
        EXPECT_EQ(l.nombre(), frequence == u'H' ? 2 : 1);
    }
    // An entry merely seen after its end (the computer slept) is not told.
    l = liste({"[A] 28/03/2026 02:15 - 02:45 > TF1 (1)"});
    // On the 28th 02:15 does exist; an entry seen after its end there is an ordinary missed entry,
    // and nothing is told.
    e.maintenant = QDateTime(QDate(2026, 3, 28), QTime(3, 0, 5), paris);
    EXPECT_EQ(genres(DeciderTicHorloge(l, e)), std::vector<G>{G::ActualiserTitre});
}

TEST(TextesHorloge, AClockSetDuringARecordingIsToldWithItsDirectionAndSize)
{
    // A positive jump in ms means the clock was set forward, shown as hours and minutes.
    EXPECT_EQ(MessageSautHorloge("M6", 3600 * 1000),
              "L'heure de l'ordinateur a été avancée de 01:00 pendant l'enregistrement programmé de « M6 ».\n"
              "Il dure tout de même le temps prévu.");
    // A negative jump means it was set back: 20 seconds short of 2 h 05 min still reads 02:05.
    EXPECT_EQ(MessageSautHorloge("TF1", -(2 * 3600 + 5 * 60) * 1000 + 20000),
              "L'heure de l'ordinateur a été retardée de 02:05 pendant l'enregistrement programmé de « TF1 ».\n"
              "Il dure tout de même le temps prévu.");
}
