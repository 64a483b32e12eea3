// The keyboard shortcuts with the real application and window.
#include "support/BancApplication.h"

#include "engine/EnregistrementManuel.h"
#include "shell/FiltreClavier.h"

#include <QFrame>
#include <QLabel>

#include <QTest>
#include <gtest/gtest.h>

namespace {
// A bench with three channels and the given settings file. Launches from start-up are cleared so
// that a test sees only the launches its keys cause.
struct BancClavier : BancApplication {
    explicit BancClavier(const QByteArray& ini)
    {
        installerVlc();
        ecrire("Kelmor.cfg", playlist({"TF1", "France 2", "M6"}));
        ecrire("Kelmor.ini", ini);
        EXPECT_TRUE(demarrer());
        dialogues.messages.clear();
        lecteurs.lancements.clear();
    }
    // Keys are sent to the Play button of the main window; the F5 tests show that a release there
    // reaches the shortcut filter.
    QWidget* cible() const { return bouton(*fond, "Play"); }
};
}  // namespace

TEST(Clavier, F5PressesPlayWhenTheShortcutsAreOn)
{
    BancClavier b("CLAV=1\n");
    ASSERT_TRUE(b.lecteurs.lancements.empty());
    // Only the release is sent, and it is enough to act: the shortcuts act on key release.
    QTest::keyRelease(b.cible(), Qt::Key_F5);
    EXPECT_FALSE(b.lecteurs.lancements.empty()) << "Play started the player";
}

TEST(Clavier, F5DoesNothingWhenTheShortcutsAreOff)
{
    BancClavier b("CLAV=0\n");
    QTest::keyRelease(b.cible(), Qt::Key_F5);
    EXPECT_TRUE(b.lecteurs.lancements.empty());
    // With CLAV=0 the filter does not even record the key, so DerniereTouche stays 0.
    EXPECT_EQ(b.fond->findChild<FiltreClavier*>("FiltreClavier")->raccourcis().DerniereTouche(), 0);
}

TEST(Clavier, KeypadStarStepsTheFavouritesGroup)
{
    BancClavier b("CLAV=1\n");
    ASSERT_EQ(b.app->parties().favoris.groupe(), 0);
    // Sent with KeypadModifier as keypad keys: star steps the group from 0 to 1, and slash steps
    // it back to 0.
    QTest::keyRelease(b.cible(), Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(b.app->parties().favoris.groupe(), 1);
    QTest::keyRelease(b.cible(), Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(b.app->parties().favoris.groupe(), 0);
}

TEST(Clavier, TwoDigitsPickAGroupThenItsFavourite)
{
    BancClavier b("CLAV=1\n");
    QTest::keyRelease(b.cible(), Qt::Key_3);
    EXPECT_EQ(b.app->parties().favoris.groupe(), 3);
    EXPECT_TRUE(b.dialogues.messages.empty());
    // The fake clock moves one second between the digits. The digit 4 then picks favourite 4 of
    // group 3 instead of group 4, and since that favourite is empty a question offers to define
    // it.
    b.horloge.maintenantValeur = b.horloge.maintenantValeur.addSecs(1);
    QTest::keyRelease(b.cible(), Qt::Key_4);
    EXPECT_EQ(b.app->parties().favoris.groupe(), 3) << "the second digit is a favourite, not a group";
    ASSERT_EQ(b.dialogues.messages.size(), 1u) << "the empty favourite asks to be defined";
    EXPECT_EQ(b.dialogues.messages[0].genre, Message::Question);
    // A third digit starts over and picks group 5.
    QTest::keyRelease(b.cible(), Qt::Key_5);
    EXPECT_EQ(b.app->parties().favoris.groupe(), 5) << "a new sequence";
}

TEST(Clavier, KeysOfADialogAreLeftAlone)
{
    BancClavier b("CLAV=1\n");
    // A separate top-level widget stands for a dialog: F5 released there must not reach Play.
    QWidget autre;
    autre.show();
    QTest::keyRelease(&autre, Qt::Key_F5);
    EXPECT_TRUE(b.lecteurs.lancements.empty());
}

TEST(Clavier, NoShortcutWhileTheOptionsPaneIsOpen)
{
    BancClavier b("CLAV=1\n");
    bouton(*b.fond, "Options")->click();
    // While the options pane is open, the filter runs no shortcut.
    ASSERT_TRUE(b.fond->etat().optionsOuvertes());
    QTest::keyRelease(b.cible(), Qt::Key_F5);
    EXPECT_TRUE(b.lecteurs.lancements.empty());
}

TEST(Clavier, SpaceOnAFocusedButtonClicksItAndLeavesItUpWithTheShortcutsOnOrOff)
{
    for (const char* ini : {"CLAV=1\n", "CLAV=0\n"}) {
        BancClavier b(ini);
        QPushButton* fav = bouton(*b.fond, "Fav");
        // The window must be active for setFocus to give Fav the keyboard focus.
        ASSERT_TRUE(activer(*b.fond));
        fav->setFocus();
        const bool devant = b.fond->etat().favorisDevant();
        // In both settings Space must press Fav down, and the release must click it (favorisDevant
        // flips) and draw it up again, so the filter must not swallow Space.
        QTest::keyPress(fav, Qt::Key_Space);
        ASSERT_TRUE(fav->isDown()) << ini;
        QTest::keyRelease(fav, Qt::Key_Space);
        EXPECT_FALSE(fav->isDown()) << ini << "drawn up again";
        EXPECT_NE(b.fond->etat().favorisDevant(), devant) << ini << "the release clicked it";
    }
}

TEST(Clavier, AShortcutReleasedOnAFocusedButtonStillPressesItsOwnButtonOnly)
{
    BancClavier b("CLAV=1\n");
    QPushButton* fav = bouton(*b.fond, "Fav");
    const bool devant = b.fond->etat().favorisDevant();
    // F5 pressed and released with Fav focused runs Play only: Fav is neither clicked nor left
    // down.
    QTest::keyPress(fav, Qt::Key_F5);
    QTest::keyRelease(fav, Qt::Key_F5);
    EXPECT_FALSE(b.lecteurs.lancements.empty()) << "Play started the player";
    EXPECT_EQ(b.fond->etat().favorisDevant(), devant);
    EXPECT_FALSE(fav->isDown());
}

TEST(Clavier, StopByTheKeyboardClosesTheDurationPopUpAndItsChoiceGoesToNoOtherRecording)
{
    BancClavier b("CLAV=1\nMONO=0\n");
    EnregistrementManuel& e = b.app->parties().enregistrement;
    auto* fenetre = b.fond->findChild<QFrame*>("DuréeFond");
    auto* fond1 = b.fond->findChild<QFrame*>("Fond1");
    ASSERT_NE(fenetre, nullptr);
    // Two clicks on Rec start a recording and open the duration pop-up DuréeFond, which disables
    // Fond1 behind it.
    e.Rec_Click();
    e.Rec_Click();
    ASSERT_FALSE(fenetre->isHidden());
    ASSERT_FALSE(fond1->isEnabled());
    // F6 is Stop: the recording ends, and its pop-up with it.
    QTest::keyRelease(b.cible(), Qt::Key_F6);
    ASSERT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_TRUE(fenetre->isHidden());
    EXPECT_TRUE(fond1->isEnabled());
    // A choice that comes after the end (a click already on its way) sets nothing.
    e.Duree_Click(2);
    EXPECT_FALSE(b.app->parties().session.FinEnregistrement.has_value());
    e.Rec_Click();
    e.Rec_Click();
    EXPECT_EQ(fenetre->findChild<QLabel*>("TexteEnreg")->text(), "Aucune durée n'a été définie actuellement.");
}
