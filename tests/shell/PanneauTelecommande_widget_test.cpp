/*
 * Tests the remote-control panel widget from the outside: each of its 23 buttons emits exactly its
 * own click signal, Tab visits them in reading order, and the accessible names of the stop buttons
 * change with the displayed player state. Each test builds a fresh panel and finds buttons through
 * the `bouton` helper by object name.
 */
#include "engine/EtatLecteur.h"
#include "shell/PanneauTelecommande.h"
#include "support/BancApplication.h"

#include <QAccessible>
#include <QPushButton>
#include <gtest/gtest.h>

#include <utility>

// Every button of the remote reports its own press, and that one alone.
TEST(PanneauTelecommande, EachButtonReportsItsOwnPressAndNoOther)
{
    using Signal = void (PanneauTelecommande::*)();
    // Pairs each button's object name with the signal it must emit; the same names are later used
    // to look up the buttons.
    const std::pair<const char*, Signal> boutons[] = {
        {"Regarder", &PanneauTelecommande::Regarder_Click},
        {"RegarderX", &PanneauTelecommande::RegarderX_Click},
        {"Enregistrer", &PanneauTelecommande::Enregistrer_Click},
        {"EnregistrerX", &PanneauTelecommande::EnregistrerX_Click},
        {"Photographier", &PanneauTelecommande::Photographier_Click},
        {"VolumeM", &PanneauTelecommande::VolumeM_Click},
        {"Mute", &PanneauTelecommande::Mute_Click},
        {"VolumeP", &PanneauTelecommande::VolumeP_Click},
        {"Full", &PanneauTelecommande::Full_Click},
        {"TV", &PanneauTelecommande::TV_Click},
        {"StopAll", &PanneauTelecommande::StopAll_Click},
        {"Play", &PanneauTelecommande::Play_Click},
        {"Rec", &PanneauTelecommande::Rec_Click},
        {"Shift", &PanneauTelecommande::Shift_Click},
        {"Pause", &PanneauTelecommande::Pause_Click},
        {"Snap", &PanneauTelecommande::Snap_Click},
        {"TopR", &PanneauTelecommande::TopR_Click},
        {"Réduire", &PanneauTelecommande::Reduire_Click},
        {"Afficher", &PanneauTelecommande::Afficher_Click},
        {"Guider", &PanneauTelecommande::Guider_Click},
        {"Diffuser", &PanneauTelecommande::Diffuser_Click},
        {"Options", &PanneauTelecommande::Options_Click},
        {"Quitter", &PanneauTelecommande::Quitter_Click},
    };
    PanneauTelecommande t;
    QStringList recus;
    for (const auto& [nom, signal] : boutons)
        QObject::connect(&t, signal, &t, [&recus, nom = nom] { recus << QString::fromUtf8(nom); });
    // Counts every push button in the panel, nested ones included, so a button left out of the
    // table fails here.
    EXPECT_EQ(t.findChildren<QPushButton*>().size(), int(std::size(boutons))) << "a button without its signal";
    for (const auto& [nom, signal] : boutons) {
        // Cleared before each click so that a button firing a second signal, or firing twice,
        // leaves extra entries and fails the comparison.
        recus.clear();
        QPushButton* b = bouton(t, nom);
        ASSERT_NE(b, nullptr) << nom;
        b->click();
        EXPECT_EQ(recus, QStringList{QString::fromUtf8(nom)}) << nom;
    }
}

// The Tab key takes the remote's buttons as the eye reads them: row by row, left to right.
TEST(PanneauTelecommande, TabTakesTheButtonsRowByRowFromLeftToRight)
{
    // This is not the table order above: Play comes before StopAll, and Pause, Shift, Rec are
    // reversed, so the check is against visual layout rather than declaration order.
    const QStringList attendu = {"Regarder", "RegarderX", "Enregistrer", "EnregistrerX", "Photographier", "VolumeM",
                                 "Mute",     "VolumeP",   "Full",        "TV",           "Play",          "StopAll",
                                 "Pause",    "Shift",     "Rec",         "Snap",         "TopR",          "Réduire",
                                 "Afficher", "Guider",    "Diffuser",    "Options",      "Quitter"};
    PanneauTelecommande t;
    QStringList ordre;
    // The focus chain is circular, so the walk starts after the panel and stops when it comes back
    // to it; widgets without Tab focus are skipped.
    for (QWidget* w = t.nextInFocusChain(); w != &t; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            ordre << w->objectName();
    EXPECT_EQ(ordre, attendu);
}

// The buttons that show a sign are named by their tool tip, which follows the channel played.
TEST(PanneauTelecommande, TheStopButtonsAreNamedByWhatTheyStop)
{
    PanneauTelecommande t;
    const auto nom = [&t](const char* n) {
        return QAccessible::queryAccessibleInterface(bouton(t, n))->text(QAccessible::Name);
    };
    EXPECT_EQ(nom("RegarderX"), "Arrêter la lecture");
    EXPECT_EQ(nom("EnregistrerX"), "Arrêter l'enregistrement");
    // After a recording of "France 2" is shown, both stop tool tips gain the suffix "de France 2".
    t.afficherEtat(CalculerVueEtat(EtatLecteur::Enregistrement, "France 2"));
    EXPECT_EQ(nom("RegarderX"), "Arrêter la lecture de France 2");
    EXPECT_EQ(nom("EnregistrerX"), "Arrêter l'enregistrement de France 2");
    // Shift shows a caption, so its accessible name stays that caption and does not change with
    // the state shown.
    EXPECT_EQ(nom("Shift"), "Différé") << "a caption names its button";
}
