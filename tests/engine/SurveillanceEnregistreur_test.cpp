/*
 * Tests the recording watcher and the failure messages built from its verdicts. The fixture starts
 * a watch on one file at a fixed 20:00, and a(n) gives the time n seconds later. verifier takes
 * whether the recorder still runs, the file size (-1 when there is no file) and the time of the
 * look. After any failure verdict the watch is inactive and answers Normal.
 */
#include "engine/SurveillanceEnregistreur.h"

#include <gtest/gtest.h>

namespace {
using V = SurveillanceEnregistreur::Verdict;

struct Surveillance : ::testing::Test {
    SurveillanceEnregistreur s;
    // The date is fixed so that every a(n) is repeatable.
    QDateTime t0{QDate(2026, 12, 9), QTime(20, 0)};
    Surveillance() { s.commencer("/rec/a.mpg", t0); }
    QDateTime a(int secondes) const { return t0.addSecs(secondes); }
};
}  // namespace

TEST_F(Surveillance, AGrowingFileWithItsRecorderRunningIsNormal)
{
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(s.verifier(true, i * 1000, a(i * 10)), V::Normal);
    EXPECT_TRUE(s.active());
}

// Growth is last seen at 10 s. The size then stays flat, and the look at 70 s is 60 s later, so it
// reports FichierFige.
TEST_F(Surveillance, AFileThatStopsGrowingForAMinuteFails)
{
    EXPECT_EQ(s.verifier(true, 5000, a(10)), V::Normal);
    for (int t = 20; t < 70; t += 10)
        EXPECT_EQ(s.verifier(true, 5000, a(t)), V::Normal) << t;
    EXPECT_EQ(s.verifier(true, 5000, a(70)), V::FichierFige);
    EXPECT_FALSE(s.active());
    // Once failed, nothing more is said.
    EXPECT_EQ(s.verifier(true, 5000, a(80)), V::Normal);
}

// With no file at all, the minute counts from the start: the look at 60 s fails.
TEST_F(Surveillance, AFileThatNeverAppearsFailsAfterAMinute)
{
    for (int t = 10; t < 60; t += 10)
        EXPECT_EQ(s.verifier(true, -1, a(t)), V::Normal);
    EXPECT_EQ(s.verifier(true, -1, a(60)), V::FichierFige);
}

// A stopped recorder is reported at the first look, and only once.
TEST_F(Surveillance, ARecorderGoneFailsAtOnce)
{
    EXPECT_EQ(s.verifier(false, 5000, a(10)), V::LecteurArrete);
    EXPECT_EQ(s.verifier(false, 5000, a(20)), V::Normal);
}

// The next look comes an hour after the 10 s one, and the minute restarts from it: 3610 + 60 =
// 3670 fails.
TEST_F(Surveillance, LooksFarApartGiveTheFileANewMinute)
{
    EXPECT_EQ(s.verifier(true, 5000, a(10)), V::Normal);
    // The computer slept for an hour: the file had no chance to grow meanwhile.
    for (int t = 3610; t < 3670; t += 10)
        EXPECT_EQ(s.verifier(true, 5000, a(t)), V::Normal) << t;
    EXPECT_EQ(s.verifier(true, 5000, a(3670)), V::FichierFige);
}

// A scheduled recording adds "programmé" and "avant sa fin". Any size above zero names the
// incomplete file.
TEST(SurveillanceEnregistreur, TheMessageNamesTheChannelTheReasonAndTheFile)
{
    EXPECT_EQ(MessageEchecEnregistrement(true, "TF1", "/rec/a.mpg", 1, V::LecteurArrete),
              "L'enregistrement programmé de TF1 s'est interrompu avant sa fin : le lecteur vlc s'est fermé.\n\n"
              "Le fichier suivant est incomplet :\n/rec/a.mpg");
    EXPECT_EQ(MessageEchecEnregistrement(false, "M6", "/rec/b.mpg", 4096, V::FichierFige),
              "L'enregistrement de M6 s'est interrompu : le fichier ne grossit plus depuis une minute\n"
              "(la chaîne n'est plus reçue ou le disque est plein).\n\nLe fichier suivant est incomplet :\n/rec/b.mpg");
}

// A size of -1 or 0 gives "n'a pas pu commencer" with no file named. A root refusal becomes its
// French explanation, other player text is trimmed and follows "vlc a indiqué :", and an empty
// reason adds nothing.
TEST(SurveillanceEnregistreur, ARecordingThatWroteNothingNamesNoFileAndSaysWhyThePlayerStopped)
{
    const QString root = "VLC is not supposed to be run as root. Sorry.\nIf you need to use real-time priorities";
    struct Cas {
        bool programme;
        std::int64_t taille;
        QString raison, attendu;
    };
    const Cas cas[] = {
        {false, -1, root,
         "L'enregistrement de M6 n'a pas pu commencer : le lecteur vlc s'est fermé.\n\n"
         "vlc refuse de fonctionner avec les droits d'administrateur (root) :\n"
         "lancez Kelmor depuis un compte d'utilisateur ordinaire."},
        {true, 0, "  main libvlc error: no suitable access module\n",
         "L'enregistrement programmé de M6 n'a pas pu commencer : le lecteur vlc s'est fermé.\n\n"
         "vlc a indiqué :\nmain libvlc error: no suitable access module"},
        {false, 0, "", "L'enregistrement de M6 n'a pas pu commencer : le lecteur vlc s'est fermé."},
        // Something was written: the file is named, and the player's words follow.
        {false, 10, "boom",
         "L'enregistrement de M6 s'est interrompu : le lecteur vlc s'est fermé.\n\n"
         "Le fichier suivant est incomplet :\n/rec/m6.mpg\n\nvlc a indiqué :\nboom"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(MessageEchecEnregistrement(c.programme, "M6", "/rec/m6.mpg", c.taille, V::LecteurArrete, c.raison),
                  c.attendu);
    EXPECT_EQ(MessageEchecRegarder("TF1", root),
              "La chaîne TF1 ne peut pas être regardée : le lecteur vlc s'est arrêté dès son lancement.\n\n"
              "vlc refuse de fonctionner avec les droits d'administrateur (root) :\n"
              "lancez Kelmor depuis un compte d'utilisateur ordinaire.");
    EXPECT_EQ(MessageEchecDemarrageDiffere("TF1", ""),
              "Le time shifting de TF1 n'a pas pu démarrer : le lecteur vlc s'est arrêté dès son lancement.");
}
