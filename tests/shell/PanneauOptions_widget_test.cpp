/*
 * Drives the options pane inside a whole started application: each test builds a BancApplication,
 * gives it the channel playlist and perhaps a settings file, starts it and opens the pane with the
 * main panel's "Options" button. It then acts on controls as a user, a keyboard or a screen reader
 * would. It checks the settings file, the session's values, the messages shown, the window's form
 * and the focus. The helpers valeurAffichee and changer read and change any control by its kind,
 * so the round-trip tests cover every entry of ControlesOptions without naming each one.
 */
#include "app/Cablage.h"
#include "core/ClesParametres.h"
#include "core/FichierParametres.h"
#include "engine/Options.h"
#include "panes/EditeurFavoris.h"
#include "shell/ControlesOptions.h"
#include "shell/PanneauOptions.h"
#include "shell/Textures.h"
#include "support/Attente.h"
#include "support/BancApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTabBar>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {
// The playlist written at each start, in this order; the favourites tests expect list index 1 to
// give "France 2" and index 2 "Arte", which is this order and not a sorted one.
const QStringList kChaines = {"TF1", "France 2", "Arte", "M6"};

// Returns what follows the first "cle=" found at the start of a line. Because only that prefix is
// cut, "FA00=Foot=Rugby" gives "Foot=Rugby". "<absent>" stands for a missing key, so it can never
// match a control's value, an empty one included.
QString valeur(const QByteArray& fichier, const QString& cle)
{
    for (const QString& l : QString::fromUtf8(fichier).split('\n'))
        if (l.startsWith(cle + "="))
            return l.mid(cle.size() + 1);
    return "<absent>";
}

// Installs VLC, writes the playlist and starts the application. An empty `ini` writes nothing, so
// a settings file the test wrote before the call is the one read at start.
void preparer(BancApplication& b, const QByteArray& ini = {})
{
    b.installerVlc();
    b.ecrire("Kelmor.cfg", BancApplication::playlist(kChaines));
    if (!ini.isEmpty())
        b.ecrire("Kelmor.ini", ini);
    // An ASSERT inside a void helper only leaves the helper; the failure is still recorded for the
    // test.
    ASSERT_TRUE(b.demarrer());
    // Messages from the start are dropped, so each test sees only those caused by its own steps.
    b.dialogues.messages.clear();
}

PanneauOptions& ouvrir(BancApplication& b)
{
    bouton(*b.fond, "Options")->click();
    auto* p = b.fond->findChild<PanneauOptions*>("Fond2");
    EXPECT_NE(p, nullptr);
    return *p;
}

// The control's value as the settings file stores it.
QString valeurAffichee(PanneauOptions& p, const ControleOption& r)
{
    // Each control is looked up by the name NomControle derives from its entry.
    QWidget* w = p.controle(NomControle(r));
    // Each kind is turned into the text form the file uses: "1"/"0" for a box, the index for a
    // list, the number for a slider, and the text for an input.
    switch (r.genre) {
    case GenreControle::Case: return qobject_cast<QCheckBox*>(w)->isChecked() ? "1" : "0";
    case GenreControle::Liste: return QString::number(qobject_cast<QComboBox*>(w)->currentIndex());
    case GenreControle::Curseur: return QString::number(qobject_cast<QSlider*>(w)->value());
    case GenreControle::Saisie: return qobject_cast<QLineEdit*>(w)->text();
    // The recordings folder is read from the pane itself, not from a label.
    case GenreControle::Valeur: return QString(r.cle) == "RECP" ? p.dossier() : qobject_cast<QLabel*>(w)->text();
    case GenreControle::Paire:
        // A pair gives "1" when its "(1)" button is checked, else "2".
        return w->findChild<QRadioButton*>(NomControle(r) + "(1)")->isChecked() ? "1" : "2";
    default: return {};
    }
}

// Changes the control as the user would; returns the value the file must then hold.
QString changer(BancApplication& b, PanneauOptions& p, const ControleOption& r, const QString& dossier)
{
    // Both helpers reach the control in the same way, so each change is made on the widget the
    // reader reads.
    QWidget* w = p.controle(NomControle(r));
    switch (r.genre) {
    case GenreControle::Case:
        qobject_cast<QCheckBox*>(w)->click();
        break;
    case GenreControle::Liste: {
        auto* l = qobject_cast<QComboBox*>(w);
        // Moves to the last item, or to the first when already on the last, so the index always
        // changes once there are two items: with 3 items, 0 goes to 2 and 2 goes to 0.
        l->setCurrentIndex(l->currentIndex() == l->count() - 1 ? 0 : l->count() - 1);
        // setCurrentIndex does not emit activated, which Qt keeps for user choices, so it is
        // emitted here as a user's pick would.
        emit l->activated(l->currentIndex());
        break;
    }
    case GenreControle::Curseur:
        // The round-trip test then expects a new value, so this slider must not already be at 150.
        qobject_cast<QSlider*>(w)->setValue(150);
        break;
    case GenreControle::Saisie: {
        auto* e = qobject_cast<QLineEdit*>(w);
        // Typed key by key so the field's validator and edit signals run as they do for a user,
        // which setText would not give.
        e->clear();
        QTest::keyClicks(e, "42");
        break;
    }
    case GenreControle::Valeur:
        // The fake dialogues return the queued folder or file when the button opens its picker.
        if (QString(r.cle) == "RECP") {
            b.dialogues.dossiers = {dossier};
            p.bouton("RECpath0")->click();
        } else {
            b.dialogues.fichiers = {"/usr/bin/convertir"};
            p.bouton("AutoSél")->click();
        }
        break;
    case GenreControle::Paire:
        // Clicks whichever of the two buttons is not checked now.
        w->findChild<QRadioButton*>(NomControle(r) + (valeurAffichee(p, r) == "1" ? "(2)" : "(1)"))->click();
        break;
    default:
        break;
    }
    // Returns what the control shows after the change rather than the value asked for, so any
    // change the control makes to the value is still what the file must hold.
    return valeurAffichee(p, r);
}
}  // namespace

TEST(PanneauOptions, EveryControlKeepsItsValueThroughOkTheSettingsFileAndANewWindow)
{
    BancApplication b;
    // MONO has no control here; the test's last check shows that a key the pane does not show
    // survives the pane's write.
    preparer(b, "MONO=0\n");
    PanneauOptions& p = ouvrir(b);
    const QString dossier = b.dossiers.racine.path() + "/enregistrements";
    QDir().mkpath(dossier);

    std::map<QString, QString> attendu;
    for (const ControleOption& r : ControlesOptions()) {
        // Entries without a settings key are not part of the round trip.
        if (!r.cle)
            continue;
        const QString avant = valeurAffichee(p, r);
        attendu[r.cle] = changer(b, p, r, dossier);
        // A change that leaves the value as it was would prove nothing about saving.
        EXPECT_NE(attendu[r.cle], avant) << r.cle;
    }
    // Retour is the pane's OK: it saves and hides the pane.
    p.Retour->click();
    EXPECT_FALSE(p.isVisible());

    const QByteArray ini = b.lire("Kelmor.ini");
    for (const auto& [cle, v] : attendu)
        EXPECT_EQ(valeur(ini, cle), v) << cle.toStdString();
    EXPECT_EQ(valeur(ini, "MONO"), "0");

    // A second application reads only the file written by the first and must show every control
    // with the same value.
    BancApplication b2;
    b2.ecrire("Kelmor.ini", ini);
    preparer(b2);
    PanneauOptions& p2 = ouvrir(b2);
    for (const ControleOption& r : ControlesOptions()) {
        if (r.cle) {
            EXPECT_EQ(valeurAffichee(p2, r), attendu[r.cle]) << r.cle;
        }
    }
}

TEST(PanneauOptions, EveryControlChangedWithoutOkIsSavedByTheClose)
{
    BancApplication b;
    preparer(b, "MONO=0\n");
    PanneauOptions& p = ouvrir(b);
    const QString dossier = b.dossiers.racine.path() + "/enregistrements";
    QDir().mkpath(dossier);
    std::map<QString, QString> attendu;
    for (const ControleOption& r : ControlesOptions())
        if (r.cle)
            attendu[r.cle] = changer(b, p, r, dossier);
    // Closing the window without pressing OK must still write each change.
    b.fond->close();
    EXPECT_EQ(b.app->fermeture(), EtatFermeture::Terminee);
    const QByteArray ini = b.lire("Kelmor.ini");
    for (const auto& [cle, v] : attendu)
        EXPECT_EQ(valeur(ini, cle), v) << cle.toStdString();
    EXPECT_EQ(valeur(ini, "MONO"), "0");
    EXPECT_TRUE(b.dialogues.messages.empty()) << "the close tells nothing of what waits for the next start";

    // The session's end saves them too.
    BancApplication b2;
    preparer(b2);
    PanneauOptions& p2 = ouvrir(b2);
    // Toggles without knowing the starting value; the expected text is read back from the box.
    qobject_cast<QCheckBox*>(p2.controle("TRANtag"))->click();
    const bool tran = qobject_cast<QCheckBox*>(p2.controle("TRANtag"))->isChecked();
    b2.app->fermerSansPersonne();
    EXPECT_EQ(valeur(b2.lire("Kelmor.ini"), "TRAN"), tran ? "1" : "0");
}

TEST(PanneauOptions, OkTellsTheTwoChangesThatWaitForTheNextStartWithTheirExactTexts)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    const QString dossier = b.dossiers.racine.path() + "/ailleurs";
    QDir().mkpath(dossier);
    b.dialogues.dossiers = {dossier};
    p.bouton("RECpath0")->click();
    qobject_cast<QCheckBox*>(p.controle("SORTtag"))->click();
    p.Retour->click();

    // Both notices are information messages, the folder's first, then the sort order's.
    ASSERT_EQ(b.dialogues.messages.size(), 2u);
    EXPECT_EQ(b.dialogues.messages[0],
              (Message{Message::Information, "La modification du répertoire de sauvegarde des enregistrements\n"
                                             "sera prise en compte au prochaine lancement d'Kelmor."}));
    EXPECT_EQ(b.dialogues.messages[1],
              (Message{Message::Information, "La modification de l'ordre de tri des chaînes sera\n"
                                             "prise en compte au prochain lancement d'Kelmor."}));
    // The folder in use stays until the next start.
    EXPECT_EQ(b.app->parties().session.DossierEnregistrement, b.dossiers.documentsChemin);
    // OK hands back the main panel, and the pane is back on its first tab.
    EXPECT_TRUE(b.fond->findChild<QWidget*>("Fond1")->isVisibleTo(b.fond.get()));
    EXPECT_EQ(p.onglet(), 1);
}

TEST(PanneauOptions, ChangingTheSortOrderTwiceTellsNothing)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    qobject_cast<QCheckBox*>(p.controle("SORTtag"))->click();
    // Two clicks bring the box back to where it started, so nothing waits for the next start.
    qobject_cast<QCheckBox*>(p.controle("SORTtag"))->click();
    p.Retour->click();
    EXPECT_TRUE(b.dialogues.messages.empty());
}

TEST(PanneauOptions, ASettingsFileThatCannotBeWrittenKeepsThePaneOpen)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    // The settings file becomes a folder with something inside it, so it cannot be written over.
    QFile::remove(b.programme() + "Kelmor.ini");
    QDir().mkpath(b.programme() + "Kelmor.ini/occupe");
    qobject_cast<QCheckBox*>(p.controle("SORTtag"))->click();
    p.Retour->click();

    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    EXPECT_EQ(b.dialogues.messages[0], (Message{Message::Exclamation, kMessageEchecParametres}));
    // A failed write leaves the options open so that nothing is lost.
    EXPECT_TRUE(b.fond->etat().optionsOuvertes());
    EXPECT_TRUE(p.isVisibleTo(b.fond.get()));
}

TEST(PanneauOptions, TheEditorsSlotChangeLandsInTheEditedGroup)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    EditeurFavoris& e = p.favoris();
    // Shows group 3 in the editor; its name field takes that group's default name.
    e.EditerFav->setCurrentIndex(3);
    emit e.EditerFav->activated(3);
    EXPECT_EQ(e.TexteFav->text(), TableFavoris::nomParDefaut(3));
    e.ListeFav[4]->setCurrentIndex(2);
    emit e.ListeFav[4]->activated(2);
    // In this test's numbers, slot 4 of group 3 is entry 35 (FA35 in the file), and the same slot
    // in group 0 would be entry 5; the empty entry 5 shows the choice landed in the edited group
    // only.
    EXPECT_EQ(b.app->parties().session.parametres.favoris.at(35), "Arte");
    EXPECT_EQ(b.app->parties().session.parametres.favoris.at(5), "");

    // Showing the group again selects the slot's channel.
    e.EditerFav->setCurrentIndex(0);
    emit e.EditerFav->activated(0);
    // Group 0 has nothing in that slot, so the list shows no selection.
    EXPECT_EQ(e.ListeFav[4]->currentIndex(), -1);
    e.EditerFav->setCurrentIndex(3);
    emit e.EditerFav->activated(3);
    EXPECT_EQ(e.ListeFav[4]->currentIndex(), 2);

    // The clear button empties the slot at once; activated(1) then puts "France 2" there, and OK
    // writes it.
    e.ListeFav0[4]->click();
    EXPECT_EQ(b.app->parties().session.parametres.favoris.at(35), "");
    emit e.ListeFav[4]->activated(1);
    p.Retour->click();
    EXPECT_EQ(valeur(b.lire("Kelmor.ini"), "FA35"), "France 2");
}

TEST(PanneauOptions, AGroupNameWithAnEqualsSignIsKeptThroughTheSettingsFileAndANewWindow)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    EditeurFavoris& e = p.favoris();
    e.TexteFav->clear();
    // The text is typed, so it passes through the field's own input rules.
    QTest::keyClicks(e.TexteFav, "Foot=Rugby");
    EXPECT_EQ(e.TexteFav->text(), "Foot=Rugby");
    e.ModifierFav->click();
    EXPECT_EQ(b.app->parties().session.parametres.favoris.at(0), "Foot=Rugby");
    EXPECT_EQ(e.EditerFav->itemText(0), "Foot=Rugby");
    p.Retour->click();
    const QByteArray ini = b.lire("Kelmor.ini");
    EXPECT_EQ(valeur(ini, "FA00"), "Foot=Rugby");

    BancApplication b2;
    b2.ecrire("Kelmor.ini", ini);
    preparer(b2);
    EXPECT_EQ(b2.app->parties().session.parametres.favoris.at(0), "Foot=Rugby");
    EXPECT_EQ(ouvrir(b2).favoris().TexteFav->text(), "Foot=Rugby");

    // A line break pasted in cannot reach the file.
    e.TexteFav->setText("deux");
    e.TexteFav->insert("\nlignes");
    // The whole insertion is refused, not only the line break.
    EXPECT_EQ(e.TexteFav->text(), "deux");
    e.EffacerFav->click();
    EXPECT_EQ(b.app->parties().session.parametres.favoris.at(0), "");
    EXPECT_EQ(e.TexteFav->text(), "");
}

TEST(PanneauOptions, TheWheelOverAListOrASliderScrollsThePaneAndChangesNoSetting)
{
    BancApplication b;
    // VENC=1 shows the encoding frame, as the frames test below confirms, so its lists are among
    // the visible controls.
    preparer(b, "VENC=1\nAUTR=1\nAUTP=/usr/bin/convertir\nFA01=TF1\n");
    b.fond->show();
    PanneauOptions& p = ouvrir(b);
    // Sends a wheel event at the widget's centre; 120 is one notch in Qt's angle units, and the
    // minus sign makes a positive count scroll down.
    const auto tourner = [](QWidget* w, int crans) {
        const QPointF ici = QRectF(w->rect()).center();
        QWheelEvent e(ici, w->mapToGlobal(ici), {}, QPoint(0, -120 * crans), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    };
    // Copies the session's settings and lets the pane write its controls over them, which gives
    // what OK would save.
    const auto reglages = [&b, &p] {
        ContenuParametres c = b.app->parties().session.parametres;
        p.lire(c);
        return c;
    };
    int vus = 0;
    for (int onglet = 1; onglet <= 8; ++onglet) {
        p.Onglets_Click(onglet);
        QList<QWidget*> valeurs;
        for (QComboBox* l : p.findChildren<QComboBox*>())
            valeurs << l;
        for (QSlider* c : p.findChildren<QSlider*>())
            valeurs << c;
        for (QWidget* w : valeurs) {
            // Only the controls shown on the current tab are turned.
            if (!w->isVisible())
                continue;
            ++vus;
            const ContenuParametres avant = reglages();
            auto* l = qobject_cast<QComboBox*>(w);
            const int index = l ? l->currentIndex() : qobject_cast<QSlider*>(w)->value();
            // Turns down, down, up, then three up, so both directions and a turn past the start
            // are tried.
            for (int crans : {1, 1, -1, -3})
                tourner(w, crans);
            EXPECT_EQ(l ? l->currentIndex() : qobject_cast<QSlider*>(w)->value(), index) << w->objectName().toStdString();
            EXPECT_EQ(reglages(), avant) << w->objectName().toStdString();
        }
    }
    // Pins the number of controls tried, so that a tab whose lists were all hidden could not pass
    // unseen.
    EXPECT_EQ(vus, 5 + 9 + 5) << "FOND, AVAN, APRE, LACE, ZOOM; the editor's group and slots; the codecs' lists";
    EXPECT_TRUE(b.dialogues.messages.empty());

    // Over a list, the wheel scrolls the tab it lies in.
    p.Onglets_Click(5);
    auto* profils = qobject_cast<QComboBox*>(p.controle("Profils"));
    QScrollBar* barre = nullptr;
    // Climbs the parents from the list to the scroll area that holds the tab.
    for (QWidget* w = profils; w && !barre; w = w->parentWidget())
        if (auto* zone = qobject_cast<QScrollArea*>(w))
            barre = zone->verticalScrollBar();
    ASSERT_NE(barre, nullptr);
    // Without room to scroll, a moved bar could not be seen.
    ASSERT_GT(barre->maximum(), 0);
    barre->setValue(0);
    tourner(profils, 1);
    EXPECT_GT(barre->value(), 0);
    EXPECT_EQ(profils->currentIndex(), 0);
}

TEST(PanneauOptions, AProfileFillsTheInputsAndTheListGoesBackToItsPrompt)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    auto* profils = qobject_cast<QComboBox*>(p.controle("Profils"));
    profils->setCurrentIndex(2);
    emit profils->activated(2);
    // After filling the inputs, the list goes back to its first item, the prompt.
    EXPECT_EQ(profils->currentIndex(), 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(p.controle("VDEBtag"))->text(), "256");
    EXPECT_EQ(qobject_cast<QLineEdit*>(p.controle("VECHtag"))->text(), "41");
    EXPECT_EQ(qobject_cast<QComboBox*>(p.controle("ACANtag"))->currentIndex(), 0);
    // The size estimate follows the profile: 140 Mo here, 84 Mo for the next one.
    EXPECT_EQ(p.taille(), "140 Mo");

    profils->setCurrentIndex(3);
    emit profils->activated(3);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(p.controle("AUDOtag"))->isChecked());
    EXPECT_EQ(p.taille(), "84 Mo");
}

TEST(PanneauOptions, TypingTheVideoRateResetsTheProfileAndUpdatesTheEstimateAtEachKey)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    auto* profils = qobject_cast<QComboBox*>(p.controle("Profils"));
    auto* vdeb = qobject_cast<QLineEdit*>(p.controle("VDEBtag"));
    vdeb->clear();
    // A profile is chosen so that the first key shows it being reset to the prompt.
    profils->setCurrentIndex(1);
    QTest::keyClick(vdeb, '1');
    EXPECT_EQ(profils->currentIndex(), 0);
    // The estimate is updated after each key: "1" gives 56 Mo, "10" 60 Mo and "102" 101 Mo.
    EXPECT_EQ(p.taille(), "56 Mo");
    QTest::keyClick(vdeb, '0');
    EXPECT_EQ(p.taille(), "60 Mo");
    QTest::keyClick(vdeb, '2');
    EXPECT_EQ(p.taille(), "101 Mo");
    // The letter and the dot are refused, so the field keeps "102".
    QTest::keyClicks(vdeb, "x.");
    EXPECT_EQ(vdeb->text(), "102");
    QTest::keyClicks(vdeb, "9999");  // 102999 kbit/s is more than the field takes
    EXPECT_EQ(vdeb->text(), "10299");
}

TEST(PanneauOptions, TickingOneOnTopOptionUnticksTheOther)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    auto* mtop = qobject_cast<QCheckBox*>(p.controle("MTOPtag"));
    auto* otop = qobject_cast<QCheckBox*>(p.controle("OTOPtag"));
    // The settings start with MTOP ticked.
    ASSERT_TRUE(mtop->isChecked());
    otop->click();
    EXPECT_TRUE(otop->isChecked());
    EXPECT_FALSE(mtop->isChecked());
    mtop->click();
    EXPECT_FALSE(otop->isChecked());
    // Unticking one never ticks the other back.
    mtop->click();
    EXPECT_FALSE(otop->isChecked());
}

TEST(PanneauOptions, TheCheckBoxesShowTheirFramesAndTheZoomItsLabel)
{
    BancApplication b;
    preparer(b, "VENC=1\nZOOM=123\nAUTR=0\n");
    PanneauOptions& p = ouvrir(b);
    // VENC=1 shows the encoding frame; AUTR=0 hides the program's frame until its box is ticked.
    EXPECT_FALSE(p.controle("FondEnc")->isHidden());
    EXPECT_TRUE(p.controle("FondAuto")->isHidden());
    EXPECT_EQ(qobject_cast<QLabel*>(p.controle("ZoomTxt"))->text(), "123%");
    p.bouton("Zoom100")->click();
    EXPECT_EQ(qobject_cast<QLabel*>(p.controle("ZoomTxt"))->text(), "100%");
    qobject_cast<QCheckBox*>(p.controle("AUTRtag"))->click();
    EXPECT_FALSE(p.controle("FondAuto")->isHidden());
}

TEST(PanneauOptions, OkWithoutAProgramUnticksItsOptionAndCancellingThePickerKeepsTheProgram)
{
    BancApplication b;
    preparer(b, "AUTR=1\nAUTP=/usr/bin/convertir\n");
    PanneauOptions& p = ouvrir(b);
    // No file is queued, so the picker returns nothing and the program stays.
    p.bouton("AutoSél")->click();  // cancelled
    EXPECT_EQ(p.programme(), "/usr/bin/convertir");
    p.bouton("AutoClear")->click();
    p.Retour->click();
    // With no program left, OK saves its option as unticked.
    EXPECT_EQ(valeur(b.lire("Kelmor.ini"), "AUTR"), "0");
    // The same pane object comes back, so `p` still points at it.
    ouvrir(b);
    EXPECT_FALSE(qobject_cast<QCheckBox*>(p.controle("AUTRtag"))->isChecked());
    EXPECT_TRUE(p.controle("FondAuto")->isHidden());
}

TEST(PanneauOptions, ThePaneReopensOnTheLastTabButOkLeavesTheFirst)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    EXPECT_EQ(p.onglet(), 1);
    p.Onglets_Click(5);
    EXPECT_TRUE(p.findChild<QWidget*>("Onglet(5)")->isVisibleTo(&p));
    EXPECT_FALSE(p.findChild<QWidget*>("Onglet(1)")->isVisibleTo(&p));
    p.Retour->click();
    ouvrir(b);
    // After OK, the next opening starts again on the first tab.
    EXPECT_EQ(p.onglet(), 1);
    // Opening through the options part with a tab number goes straight to that tab.
    b.app->parties().options.Ouvrir(8, 0);
    EXPECT_EQ(p.onglet(), 8);
}

TEST(PanneauOptions, OkFromTheRemoteControlFormGivesTheRemoteControlFormBack)
{
    BancApplication b;
    preparer(b, "MINI=1\n");
    ASSERT_TRUE(b.fond->forme().estTelecommande());
    // The remote-control form's size; with the options open the window takes the normal 297 × 345.
    ASSERT_EQ(b.fond->size(), QSize(191, 529));
    PanneauOptions& p = ouvrir(b);
    ASSERT_TRUE(b.attendreForme());
    EXPECT_EQ(b.fond->size(), QSize(297, 345));
    EXPECT_TRUE(p.isVisibleTo(b.fond.get()));
    p.Retour->click();
    EXPECT_TRUE(b.fond->forme().estTelecommande());
    EXPECT_EQ(b.fond->size(), QSize(191, 529));
}

TEST(PanneauOptions, OkWithASidePaneOpenGivesTheNormalWindowBack)
{
    BancApplication b;
    preparer(b);
    bouton(*b.fond, "Guider")->click();
    ASSERT_TRUE(b.attendreForme());
    // A side pane makes the window wider than the normal form.
    ASSERT_GT(b.fond->width(), 297);
    ouvrir(b);
    ASSERT_TRUE(b.attendreForme());
    EXPECT_EQ(b.fond->size(), QSize(297, 345));
    b.fond->findChild<PanneauOptions*>("Fond2")->Retour->click();
    EXPECT_TRUE(b.fond->forme().estNormale());
    EXPECT_EQ(b.fond->size(), QSize(297, 345));
}

TEST(PanneauOptions, TheEmptyFavouritesYesOpensTheEditorOnTheShownGroupAndThatSlot)
{
    BancApplication b;
    preparer(b);
    b.app->parties().favoris.selectionnerGroupe(2);
    // The fake dialogue answers yes to the question about the empty slot.
    b.dialogues.reponses = {true};
    b.app->parties().favoris.Favori_Click(6);  // an empty slot: the question, then the editor
    auto* p = b.fond->findChild<PanneauOptions*>("Fond2");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(b.fond->etat().optionsOuvertes());
    // The editor's tab, showing the group that was shown, group 2.
    EXPECT_EQ(p->onglet(), 4);
    EXPECT_EQ(p->favoris().groupe(), 2);
    EXPECT_EQ(p->favoris().EditerFav->currentIndex(), 2);
}

TEST(PanneauOptions, TheMainPanelFollowsTheTextureChoice)
{
    BancApplication b;
    preparer(b, "FOND=3\n");
    auto* texture = b.fond->findChild<QWidget*>("Fond1")->findChild<ImageTexture*>("Texture");
    ASSERT_NE(texture, nullptr);
    // FOND=3 gives the main panel set 1 of texture 3.
    EXPECT_EQ(texture->image().toImage(), TextureFond(3, 1, b.programme()).toImage());
    // Two side panes are built before the choice, the media pane after it.
    for (const char* volet : {"Diffuser", "Guider"}) {
        bouton(*b.fond, volet)->click();
        ASSERT_TRUE(b.attendreForme());
    }
    PanneauOptions& p = ouvrir(b);
    // The choice acts at once, before OK.
    qobject_cast<QComboBox*>(p.controle("FONDtag"))->setCurrentIndex(4);
    const QImage quatre = TextureFond(4, 1, b.programme()).toImage();  // a diagonal gradient
    EXPECT_EQ(texture->image().toImage(), quatre);
    b.app->parties().options.Retour_Click();
    ASSERT_TRUE(b.attendreForme());
    bouton(*b.fond, "Afficher")->click();
    ASSERT_TRUE(b.attendreForme());
    // The side panes, the remote-control extension and the favourites frame too, each one
    // continuing the main panel's picture from where it lies in it.
    QWidget* fond1 = b.fond->findChild<QWidget*>("Fond1");
    for (const char* nom : {"Fond1a", "Fond1b", "Fond1c", "Fond1bis", "Favoris"}) {
        SCOPED_TRACE(nom);
        QWidget* cadre = b.fond->findChild<QWidget*>(nom);
        ASSERT_NE(cadre, nullptr);
        auto* t = cadre->findChild<ImageTexture*>("Texture", Qt::FindDirectChildrenOnly);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->image().toImage(), quatre);
        // Makes the frame at least 4 × 4 so the grabbed square lies inside it.
        cadre->resize(std::max(cadre->width(), 4), std::max(cadre->height(), 4));
        // Where the frame lies in the main panel: pixel (x, y) of the frame must be the picture's
        // pixel at that offset plus (x, y), wrapped by the picture's size; an offset of 300 on a
        // 128-wide picture starts at column 44.
        const QPoint o = cadre->mapTo(fond1, QPoint());
        const QImage rendu = t->grab(QRect(0, 0, 4, 4)).toImage();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(rendu.pixel(x, y), quatre.pixel((o.x() + x) % quatre.width(), (o.y() + y) % quatre.height()));
    }
    qobject_cast<QComboBox*>(p.controle("FONDtag"))->setCurrentIndex(0);
    // Choice 0 without the user's two pictures gives no picture, and the texture is hidden.
    EXPECT_TRUE(texture->image().isNull());
    EXPECT_TRUE(texture->isHidden());
}

TEST(Textures, AChoiceOutOfRangeGivesTheDefaultTexture)
{
    // 99 and -1 both give the default texture, for either set.
    EXPECT_EQ(TextureFond(99, 1, "/nulle/part/").toImage(), TextureFond(kTextureParDefaut, 1, "/nulle/part/").toImage());
    EXPECT_EQ(TextureFond(-1, 2, "/nulle/part/").toImage(), TextureFond(kTextureParDefaut, 2, "/nulle/part/").toImage());
    // The two sets of a texture are not the same picture.
    EXPECT_NE(TextureFond(3, 1, "").toImage(), TextureFond(3, 2, "").toImage());
}

// The metal's and the wood's lines, drawn by a one-pixel pen over their gradient.
QImage lignesAuStylo(int choix, int jeu)
{
    // The picture's own size and format; every pixel is painted again.
    QImage image = TextureFond(choix, jeu, "").toImage();
    // Goes from the top-left corner to (128, 128), the same for both textures.
    QLinearGradient degrade(0, 0, 128, 128);
    const QColor teintes[2][2] = {{QColor(0xd8, 0xdc, 0xe0), QColor(0x9a, 0xa0, 0xa8)},
                                  {QColor(0xc8, 0x9a, 0x64), QColor(0x8a, 0x5a, 0x2c)}};
    // Row 0 holds the metal's colours, row 1 the wood's, so `choix` must be 1 or 2.
    QColor c0 = teintes[choix - 1][0], c1 = teintes[choix - 1][1];
    // Set 2 lightens both ends, the dark end more than the light one.
    if (jeu == 2) {
        c0 = c0.lighter(108);
        c1 = c1.lighter(125);
    }
    degrade.setColorAt(0, c0);
    degrade.setColorAt(1, c1);
    QPainter p(&image);
    p.fillRect(image.rect(), degrade);
    if (choix == 1) {
        // The metal gets a white line every third row, its alpha (y × 37) mod 60: row 3 gives 111
        // mod 60 = 51.
        for (int y = 0; y < 128; y += 3) {
            p.setPen(QColor(255, 255, 255, (y * 37) % 60));
            p.drawLine(0, y, 128, y);
        }
    } else {
        // The wood gets a line every fifth row in the dark colour, alpha 70 + (y × 13) mod 80, row
        // 5 giving 135. Its right end moves by (y mod 3) − 1, so row 5 ends one row lower.
        for (int y = 0; y < 128; y += 5) {
            p.setPen(QColor(c1.red(), c1.green(), c1.blue(), 70 + (y * 13) % 80));
            p.drawLine(0, y, 128, y + (y % 3) - 1);
        }
    }
    return image;
}

TEST(Textures, TheMetalsAndTheWoodsLinesAreThePixelsAOnePixelPenDraws)
{
    for (int choix : {1, 2})
        for (int jeu : {1, 2}) {
            SCOPED_TRACE(QString("choice %1, set %2").arg(choix).arg(jeu).toStdString());
            // Each texture and set must equal this drawing pixel for pixel.
            EXPECT_EQ(TextureFond(choix, jeu, "").toImage(), lignesAuStylo(choix, jeu));
        }
}

TEST(Textures, TheUsersPicturesTakeChoiceNoneOnlyWhenBothCanBeRead)
{
    QTemporaryDir d;
    const QString dossier = d.path() + "/";
    // An empty folder gives no picture for choice 0.
    EXPECT_TRUE(TextureFond(0, 1, dossier).isNull());
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(dossier + "kelmor1.jpg", "JPG");
    EXPECT_TRUE(TextureFond(0, 1, dossier).isNull());  // only one of the two
    QFile f(dossier + "kelmor2.jpg");
    f.open(QIODevice::WriteOnly);
    f.write("pas une image");
    f.close();
    EXPECT_TRUE(TextureFond(0, 1, dossier).isNull());  // the second cannot be read
    // The scaled copy is 30 × 30, since scaled ignores the aspect ratio by default.
    image.scaled(30, 30).save(dossier + "kelmor2.jpg", "JPG");
    // Set 1 takes kelmor1.jpg and set 2 kelmor2.jpg, each at its own size.
    EXPECT_EQ(TextureFond(0, 1, dossier).size(), QSize(20, 10));
    EXPECT_EQ(TextureFond(0, 2, dossier).size(), QSize(30, 30));
}

TEST(PanneauOptions, AClickOnTheLogoOpensTheOptionsOnTheirLastTab)
{
    BancApplication b;
    preparer(b);
    bouton(*b.fond, "Diffuser")->click();
    ASSERT_TRUE(b.attendreForme());
    auto* logo = b.fond->findChild<QLabel*>("Logo1");
    ASSERT_NE(logo, nullptr);
    QTest::mouseClick(logo, Qt::LeftButton);
    ASSERT_TRUE(b.fond->etat().optionsOuvertes());
    auto* onglets = b.fond->findChild<PanneauOptions*>("Fond2")->findChild<QTabWidget*>("Onglets");
    ASSERT_NE(onglets, nullptr);
    // The last tab is the one with the highest index.
    EXPECT_EQ(onglets->currentIndex(), onglets->count() - 1);
}

TEST(PanneauOptions, TheWebLinksToolTipsEndWithTheAddressTheyOpen)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    // Each tool tip is its sentence followed by the address the bench's site or forum gives.
    EXPECT_EQ(p.bouton("AllerSite")->toolTip(), "Aller sur le site web d'Kelmor : " + b.adresses.racineSite());
    EXPECT_EQ(p.bouton("AllerFAQ")->toolTip(), "Aller sur l'aide en ligne d'Kelmor : " + b.adresses.racineSite());
    EXPECT_EQ(p.bouton("AllerForums")->toolTip(), "Aller sur les forums d'Kelmor : " + b.adresses.racineForum());
}

namespace {
// Exactly the frame of `onglet` is shown, and the pane says that tab.
bool pageMontree(PanneauOptions& p, int onglet)
{
    // Checks that exactly one of the eight frames shows, the one for `onglet`, and that the pane
    // reports that tab.
    for (int i = 1; i <= 8; ++i)
        if (p.findChild<QWidget*>(QString("Onglet(%1)").arg(i))->isVisibleTo(&p) != (i == onglet))
            return false;
    return p.onglet() == onglet;
}

// A screen reader's "Press" on the widget's accessible child `enfant` (-1: the widget itself).
void presserAccessible(QWidget* w, int enfant = -1)
{
    // Goes through Qt's accessibility interface, as a screen reader does, rather than through a
    // mouse click.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    if (enfant >= 0)
        a = a->child(enfant);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Presses Tab until `cible` has the focus; every control on the way is in the pane and shown.
bool tabJusqua(PanneauOptions& p, QWidget* cible)
{
    // At most 80 presses. Focus leaving the pane or landing on a hidden widget fails at once;
    // reaching the cap returns false, which the callers assert.
    for (int i = 0; i < 80; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == cible)
            return true;
        if (!focus || !p.isAncestorOf(focus) || !focus->isVisible()) {
            ADD_FAILURE() << "Tab went to " << (focus ? focus->objectName().toStdString() : "nothing");
            return false;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}
}  // namespace

TEST(PanneauOptions, TheArrowKeysAndAScreenReadersPressOnATabChangeThePageBelow)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    ASSERT_TRUE(pageMontree(p, 1));
    // The arrows on either row; on the row without the selected tab they enter it.
    const std::tuple<int, Qt::Key, int> fleches[] = {
        {1, Qt::Key_Right, 2}, {1, Qt::Key_Right, 3}, {1, Qt::Key_Left, 2}, {2, Qt::Key_Right, 5},
        {2, Qt::Key_Right, 6}, {1, Qt::Key_Left, 4},  {2, Qt::Key_Left, 8},
    };
    // The tabs sit in two rows of four, tabs 1 to 4 and 5 to 8. Right on the row without the
    // selected tab enters it at its first tab and Left at its last: from 2, Right on row 2 gives
    // 5, and from 6, Left on row 1 gives 4.
    for (const auto& [rangee, touche, attendu] : fleches) {
        QTest::keyClick(p.rangeeOnglets(rangee), touche);
        EXPECT_TRUE(pageMontree(p, attendu)) << "row " << rangee << ", expected tab " << attendu;
    }
    // "Press" on a tab; first on the one of the other row that was selected before.
    for (int onglet : {4, 7, 1, 5, 5, 8, 2}) {
        // The row holding the tab and its place there: tab 7 is child 2 of row 2.
        presserAccessible(p.rangeeOnglets(onglet <= 4 ? 1 : 2), (onglet - 1) % 4);
        EXPECT_TRUE(pageMontree(p, onglet)) << "tab " << onglet;
    }
    // A screen reader reads each row as its four named tabs, the selected one said so.
    for (int rangee : {1, 2}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p.rangeeOnglets(rangee));
        ASSERT_EQ(a->childCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a->child(i)->text(QAccessible::Name), kOngletsOptions[4 * (rangee - 1) + i]);
            // Tab 2 was pressed last, so only the second child of row 1 reads as selected.
            EXPECT_EQ(a->child(i)->state().selected, rangee == 1 && i == 1);
            EXPECT_EQ(a->child(i)->role(), QAccessible::PageTab);
        }
    }
    // The tab widget counts from 0, so index 1 is tab 2.
    EXPECT_EQ(b.fond->findChild<QTabWidget*>("Onglets")->currentIndex(), 1);
}

TEST(PanneauOptions, OptionsTakesTheFocusIntoThePaneAndOkGivesItBackToTheMainPanel)
{
    BancApplication b;
    preparer(b);
    ASSERT_TRUE(activer(*b.fond));
    QPushButton* options = bouton(*b.fond, "Options");
    options->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), options);
    // Space presses the focused button, as the keyboard would.
    QTest::keyClick(options, Qt::Key_Space);
    auto* p = b.fond->findChild<PanneauOptions*>("Fond2");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(b.fond->etat().optionsOuvertes());
    EXPECT_EQ(QApplication::focusWidget(), p->rangeeOnglets(1)) << "the row of the selected tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(pageMontree(*p, 2));
    ASSERT_TRUE(tabJusqua(*p, p->Retour));
    QTest::keyClick(p->Retour, Qt::Key_Space);
    EXPECT_FALSE(b.fond->etat().optionsOuvertes());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
    // The focus goes back to a shown control outside the pane.
    EXPECT_FALSE(p->isAncestorOf(focus));
}

// From the tab rows, Tab goes to the page's first control: the page scrolls, it is no stop.
TEST(PanneauOptions, TabGoesFromTheNamedTabRowsStraightToThePagesFirstControl)
{
    BancApplication b;
    preparer(b);
    ASSERT_TRUE(activer(*b.fond));
    PanneauOptions& p = ouvrir(b);
    // The first control Tab reaches on each of the eight tabs, in tab order.
    const char* const premiers[] = {"FLX1tag",    "FONDtag", "FRPLtag",  "EditerFav",
                                    "TSPStag(2)", "AUTRtag", "RECpath0", "AllerSite"};
    for (int onglet = 1; onglet <= 8; ++onglet) {
        p.Onglets_Click(onglet);
        p.focaliser();
        QWidget* focus = QApplication::focusWidget();
        // Tabs through both tab rows until the focus reaches the page.
        while (focus == p.rangeeOnglets(1) || focus == p.rangeeOnglets(2)) {
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
        }
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), premiers[onglet - 1]) << "tab " << onglet;
    }
    // Each row is named after the tabs it holds: row 2 gives 4 × 2 − 3 = 5 to 8.
    for (int rangee : {1, 2})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(p.rangeeOnglets(rangee))->text(QAccessible::Name),
                  QStringLiteral("Options, onglets %1 à %2").arg(4 * rangee - 3).arg(4 * rangee));
}

// What a screen reader says of the controls without a caption of their own, or with a sign for
// one: the text before them when it is a label, else their tool tip. A list to pick from says
// its value as its name under X11: its label is the one tied to it.
TEST(PanneauOptions, EachControlIsNamedByItsLabelOrItsToolTip)
{
    BancApplication b;
    preparer(b);
    PanneauOptions& p = ouvrir(b);
    // For a list, the name is read from the label tied to it; an empty text means no label is
    // tied. "(none)" means the widget has no accessible interface.
    const auto nomLu = [&p](const QString& nom) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p.findChild<QWidget*>(nom));
        if (!a)
            return QString("(none)");
        if (qobject_cast<QComboBox*>(a->object())) {
            const auto etiquettes = a->relations(QAccessible::Label);
            return etiquettes.isEmpty() ? QString() : etiquettes.first().first->text(QAccessible::Name);
        }
        return a->text(QAccessible::Name);
    };
    const std::pair<const char*, const char*> noms[] = {
        {"FLX1tag", "Limiter Kelmor à l'utilisation d'un seul flux"},
        {"FONDtag", "Nom de la texture de fond utilisée :"},
        {"AVANtag", "Anticiper les enregistrements de"},
        {"FRPLtexte", "Comment activer le mode FreePlayer de la Freebox ?"},
        {"ZOOMtag", "Zoom de l'affichage (*) :"},
        {"Zoom100", "100%"},
        {"TexteFav", "Modifier le nom de ce groupe de favoris"},
        {"ListeFav(2)", "2"},
        {"ListeFav0(2)", "Supprimer la référence à la chaine favorite de la 2ème position"},
        {"Profils", "Profils pré-définis :"},
        {"VDEBtag", "Indiquer le taux (bitrate) à utiliser pour l'encodage vidéo"},
        {"VECHtag", "Indiquer le niveau de zoom souhaité pour l'enregistrement"},
        {"AutoClear", "Effacer la référence au programme à lancer"},
        {"AUTLtag", "Indiquer la ligne de commande à passer en utilisant les variables %0, %1 et %2"},
    };
    for (const auto& [nom, attendu] : noms)
        EXPECT_EQ(nomLu(QString::fromUtf8(nom)), QString::fromUtf8(attendu)) << nom;
}

TEST(PanneauOptions, TheListAndVersionChecksAreReachedByTheKeyboardAndPressedByAScreenReader)
{
    const std::tuple<int, Qt::Key, int, const char*> cas[] = {
        {1, Qt::Key_Right, 2, "MAJcfg"},
        {2, Qt::Key_Left, 8, "MAJexe"},
    };
    // Each case uses a fresh application, so the first check's request cannot count for the
    // second.
    for (const auto& [rangee, touche, onglet, nom] : cas) {
        BancApplication b;
        preparer(b);
        ASSERT_TRUE(activer(*b.fond));
        PanneauOptions& p = ouvrir(b);
        p.rangeeOnglets(rangee)->setFocus();
        // The arrow takes the page to the tab that holds the check button.
        QTest::keyClick(p.rangeeOnglets(rangee), touche);
        ASSERT_TRUE(pageMontree(p, onglet)) << nom;
        QPushButton* verifier = p.bouton(nom);
        ASSERT_TRUE(tabJusqua(p, verifier)) << nom;
        // Counts the requests already made, so only one made by the press passes.
        const auto demandes = b.web.demandes.size();
        presserAccessible(verifier);
        EXPECT_TRUE(attendreQue([&b, demandes] { return b.web.demandes.size() > demandes; }, 5000))
            << nom << " asked the site";
    }
}

TEST(PanneauOptions, TheRemoteControlFormsOptionsActFromOkInTheRunWhereTheyAreSet)
{
    BancApplication b;
    // The remote-control form is off, and so are its two options.
    preparer(b, "MINI=0\nMTOP=0\nFAVO=0\n");
    const auto cocher = [](PanneauOptions& p, const char* nom) { qobject_cast<QCheckBox*>(p.controle(nom))->click(); };
    const auto auDessus = [&b] { return b.fond->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    PanneauOptions& p = ouvrir(b);
    cocher(p, "MTOPtag");
    cocher(p, "FAVOtag");
    // Set in the normal form, they take effect when the remote-control form is chosen.
    p.Retour->click();
    bouton(*b.fond, "Mini")->click();
    ASSERT_TRUE(b.attendreForme());
    ASSERT_TRUE(b.fond->forme().estTelecommande());
    EXPECT_TRUE(auDessus());
    EXPECT_TRUE(b.fond->etat().favorisDevant());

    // In the remote-control form they act as soon as "OK" is pressed.
    ouvrir(b);
    cocher(p, "MTOPtag");
    cocher(p, "FAVOtag");
    // Before OK the window keeps its state.
    EXPECT_TRUE(auDessus()) << "nothing acts before OK";
    p.Retour->click();
    EXPECT_TRUE(b.fond->forme().estTelecommande());
    EXPECT_FALSE(auDessus());
    EXPECT_FALSE(b.fond->etat().favorisDevant());
    ouvrir(b);
    cocher(p, "MTOPtag");
    p.Retour->click();
    // Only the option that changed acts at OK.
    EXPECT_TRUE(auDessus());
    EXPECT_FALSE(b.fond->etat().favorisDevant()) << "an unchanged option leaves the list in front";
}

TEST(PanneauOptions, KeepingTheWindowInsideTheScreenActsFromOk)
{
    for (const bool cocher : {false, true}) {
        BancApplication b;
        // The window starts free to leave the screen.
        preparer(b, "CADR=0\n");
        PanneauOptions& p = ouvrir(b);
        if (cocher)
            qobject_cast<QCheckBox*>(p.controle("CADRtag"))->click();
        p.Retour->click();
        b.fond->show();
        const QRect ecran = b.fond->screen()->availableGeometry();
        // Places the window 10 pixels from the screen's right edge, so a wider form goes past it.
        b.fond->move(ecran.right() - b.fond->frameGeometry().width() - 10, ecran.top() + 10);
        // Grows the window towards the right.
        b.fond->appliqueur().Afficher_Click();
        ASSERT_TRUE(b.attendreForme());
        if (cocher)
            EXPECT_EQ(b.fond->frameGeometry().right(), ecran.right());
        else
            EXPECT_GT(b.fond->frameGeometry().right(), ecran.right());
    }
}

TEST(PanneauOptions, StartingWithTheSessionIsWrittenAtOkNotOnlyAtTheClose)
{
    BancApplication b;
    preparer(b, "AUTO=0\n");
    // The session's start entry, looked for in the bench's start folder.
    const QString entree = b.dossiers.demarrageChemin + "Kelmor.desktop";
    ASSERT_FALSE(QFileInfo::exists(entree));
    PanneauOptions& p = ouvrir(b);
    qobject_cast<QCheckBox*>(p.controle("AUTOtag"))->click();
    p.Retour->click();
    // OK writes the entry at once, and unticking at the next OK removes it.
    EXPECT_TRUE(QFileInfo::exists(entree));
    ouvrir(b);
    qobject_cast<QCheckBox*>(p.controle("AUTOtag"))->click();
    p.Retour->click();
    EXPECT_FALSE(QFileInfo::exists(entree));
    EXPECT_TRUE(b.dialogues.messages.empty());
}
