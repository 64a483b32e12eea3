/*
 * Widget tests for the display pane's compact button row and the mini-screen ribbon. Most tests go
 * through a BancMedias bench, which opens the main window and gives access to its controls, the
 * session and the tray icon. They click buttons found by object name, then check the window's form
 * (pane open, mini-screen or full screen), its size, position and flags, and which buttons are
 * drawn bold. Other tests build a bare VoletAfficher to check accessible names, focus policies,
 * icon pictures and the signal each button emits. The Tab-focus walks press Tab through QTest and
 * stop after 40 steps, so a focus cycle cannot hang a test.
 */
#include "panes/PanneauChaines.h"
#include "panes/VoletAfficher.h"
#include "shell/clsSysTray.h"
#include "support/BancMedias.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

TEST(VoletAfficher, Rec2StartsAManualRecordingAndStopsItWhenBold)
{
    BancMedias b("DISP=0\n");
    b.ouvrir();
    // The first click moves the session from stopped to recording and the second back to stopped;
    // the bold face must follow the session state each time.
    bouton(*b.fond, "Rec2")->click();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Enregistrement);
    EXPECT_TRUE(b.gras("Rec2"));
    bouton(*b.fond, "Rec2")->click();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret);
    EXPECT_FALSE(b.gras("Rec2"));
}

TEST(VoletAfficher, TopR2TogglesTheWindowsOnTopStateAndShowsIt)
{
    BancMedias b;
    b.ouvrir();
    bouton(*b.fond, "TopR2")->click();
    // Both the form's own on-top flag and the real Qt window flag are checked, since the two must
    // agree after the toggle.
    EXPECT_TRUE(b.fond->forme().AuDessus());
    EXPECT_TRUE(b.fond->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(b.gras("TopR2"));
    bouton(*b.fond, "TopR2")->click();
    EXPECT_FALSE(b.gras("TopR2"));
}

TEST(VoletAfficher, Mini2TwiceReturnsToTheNormalWindowAtTheSameSizeAndPlace)
{
    BancMedias b;
    b.ouvrir();
    // The size and position are taken before entering the mini-screen so the round trip can be
    // compared exactly.
    const QSize avant = b.fond->size();
    const QPoint place = b.fond->pos();
    bouton(*b.fond, "Mini2")->click();
    EXPECT_EQ(b.fond->forme().forme(), Forme::MiniEcran);
    EXPECT_TRUE(b.gras("Mini2"));
    // In the mini-screen the window shrinks to the video frame alone: the tabs are hidden and the
    // frame moves to the window's origin.
    EXPECT_EQ(b.fond->size(), QSize(337, 249)) << "the video alone";
    EXPECT_TRUE(b.c().AfficherOnglets->isHidden());
    EXPECT_EQ(b.c().FondActiveX->mapTo(b.fond.get(), QPoint()), QPoint(0, 0));
    EXPECT_TRUE(b.c().FondActiveX->isVisible());
    // The slider handler is called directly: a value of 200 gives a window 680 wide, and the frame
    // is resized with the window.
    b.fond->appliqueur().SizeBar2_Scroll(200);
    EXPECT_EQ(b.fond->size().width(), 680);
    EXPECT_EQ(b.c().FondActiveX->size(), b.fond->size()) << "the video follows the slider";
    bouton(*b.fond, "Mini2")->click();
    EXPECT_EQ(b.fond->forme().forme(), Forme::VoletOuvert);
    EXPECT_FALSE(b.gras("Mini2"));
    // Leaving restores the size recorded on entry, not the 680-wide size set by the slider inside
    // the mini-screen.
    EXPECT_EQ(b.fond->size(), avant);
    EXPECT_EQ(b.fond->pos(), place);
    EXPECT_FALSE(b.c().AfficherOnglets->isHidden());
    // The frame goes back to (312, 40) inside the window once the tabs are shown again.
    EXPECT_EQ(b.c().FondActiveX->mapTo(b.fond.get(), QPoint()), QPoint(312, 40)) << "the frame's design place";
}

TEST(VoletAfficher, Full2CentresTheVideoOnBlackAndComesBackToThePane)
{
    BancMedias b;
    b.ouvrir();
    const QSize avant = b.fond->size();
    bouton(*b.fond, "Full2")->click();
    EXPECT_EQ(b.fond->forme().forme(), Forme::PleinEcran);
    // In full screen the frame fills the window, and both the frame and the compact row's
    // container are painted black.
    EXPECT_TRUE(b.c().FondActiveX2->isVisible()) << "the compact row lies over the black";
    EXPECT_EQ(b.c().FondActiveX->size(), b.fond->size());
    EXPECT_EQ(b.c().FondActiveX->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(b.c().FondActiveX2->palette().color(QPalette::Window), QColor(Qt::black));
    bouton(*b.fond, "Full2")->click();
    // Coming back must replace the black with the panel's palette, not leave it in place.
    EXPECT_NE(b.c().FondActiveX->palette().color(QPalette::Window), QColor(Qt::black)) << "the panel's colour again";
    EXPECT_EQ(b.fond->forme().forme(), Forme::VoletOuvert);
    EXPECT_EQ(b.fond->size(), avant);
}

TEST(VoletAfficher, FullScreenSentToTheNotificationAreaComesBackFullScreenAndOnTop)
{
    // Minimised by the window manager (no notification area under the test's display) or
    // hidden to the notification area, then brought back from the icon.
    const std::pair<const char*, std::function<void(Fond&)>> departs[] = {
        {"minimised", [](Fond& f) { f.setWindowState(f.windowState() | Qt::WindowMinimized); }},
        {"hidden", [](Fond& f) { f.hide(); }}};
    // Each way of leaving runs on a fresh bench, so one case's window state cannot leak into the
    // other.
    for (const auto& [nom, partir] : departs) {
        BancMedias b;
        b.ouvrir();
        bouton(*b.fond, "Full2")->click();
        ASSERT_EQ(b.fond->forme().forme(), Forme::PleinEcran);
        ASSERT_TRUE(b.fond->isFullScreen());
        // TopR2 is a toggle, so it is clicked only when the window is not already on top; clicking
        // it while on top would turn it off.
        if (!b.fond->forme().AuDessus())
            bouton(*b.fond, "TopR2")->click();
        // The full-screen size is recorded so the window can be shown to come back at the same
        // size.
        const QSize plein = b.fond->size();
        partir(*b.fond);
        // Lets the minimise or hide take effect before the tray icon's double-click is simulated.
        QCoreApplication::processEvents();
        // A double-click on the tray icon is what brings the window back in both cases.
        b.fond->SysTray().DoLButtonDblClk();
        QCoreApplication::processEvents();
        EXPECT_TRUE(b.fond->isVisible()) << nom;
        EXPECT_FALSE(b.fond->isMinimized()) << nom;
        EXPECT_TRUE(b.fond->isFullScreen()) << nom;
        EXPECT_EQ(b.fond->size(), plein) << nom;
        EXPECT_EQ(b.fond->forme().forme(), Forme::PleinEcran) << nom;
        EXPECT_TRUE(b.fond->forme().AuDessus()) << nom;
        EXPECT_TRUE(b.fond->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << nom;
        // And out of full screen as before.
        bouton(*b.fond, "Full2")->click();
        // Leaving full screen must still work after the trip through the tray and return to the
        // open pane.
        EXPECT_FALSE(b.fond->isFullScreen()) << nom;
        EXPECT_EQ(b.fond->forme().forme(), Forme::VoletOuvert) << nom;
    }
}

TEST(VoletAfficher, TheNormalWindowComesBackFromTheNotificationAreaAsAPlainWindow)
{
    BancMedias b;
    b.ouvrir();
    const QSize avant = b.fond->size();
    // A plain hide and tray double-click must not turn the normal window full screen.
    b.fond->hide();
    b.fond->SysTray().DoLButtonDblClk();
    EXPECT_TRUE(b.fond->isVisible());
    EXPECT_FALSE(b.fond->isFullScreen());
    EXPECT_EQ(b.fond->size(), avant);
}

TEST(VoletAfficher, InTheMiniScreenAndFullScreenTabOnlyReachesControlsInSight)
{
    BancMedias b;
    b.ouvrir();
    b.fond->activateWindow();
    b.fond->chaines().setFocus();
    // A widget is in sight if it is null, the window itself, or visible with its rectangle, mapped
    // into the window's coordinates, overlapping the window's rectangle; a widget pushed outside
    // the shrunken window fails.
    const auto enVue = [&b](QWidget* w) {
        return !w || w == b.fond.get()
               || (w->isVisible() && QRect(w->mapTo(b.fond.get(), QPoint()), w->size()).intersects(b.fond->rect()));
    };
    // Mini2 enters the mini-screen and SizeBarF then goes full screen from it, so both compact
    // forms get their own 40-step walk.
    for (const char* forme : {"Mini2", "SizeBarF"}) {
        bouton(*b.fond, forme)->click();
        for (int i = 0; i < 40; ++i) {
            // Falls back to the window when nothing has the focus, so the key click always has a
            // target.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : b.fond.get();
            QTest::keyClick(focus, Qt::Key_Tab);
            QWidget* apres = QApplication::focusWidget();
            // The failure message reads the name only when the check fails, and a null widget
            // never fails, so it is never dereferenced.
            ASSERT_TRUE(enVue(apres)) << forme << ": Tab went to " << apres->objectName().toStdString();
        }
    }
    // Back in the pane, the channel list takes the keys again.
    bouton(*b.fond, "SizeBar1")->click();
    EXPECT_EQ(b.fond->forme().forme(), Forme::VoletOuvert);
    // isAncestorOf accepts any widget inside the channel list, not only the list itself.
    EXPECT_TRUE(b.fond->chaines().isAncestorOf(b.fond->focusWidget()));
}

namespace {
QString nomLu(QWidget* w)
{
    // The name a screen reader gets, read through Qt's accessibility interface rather than the
    // widget's own properties.
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

bool invisiblePourLecteur(QWidget* w)
{
    // True when the accessibility state marks the widget invisible, which screen readers use to
    // leave it out.
    return QAccessible::queryAccessibleInterface(w)->state().invisible;
}

// The controls the Tab key stops on, once round from the window itself.
QStringList arretsTab(QWidget& fenetre)
{
    // The walk starts from the window itself, so the first Tab lands on the first stop of the
    // cycle.
    fenetre.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&fenetre, Qt::Key_Tab);
    QStringList arrets;
    for (int i = 0; i < 40; ++i) {
        QWidget* w = QApplication::focusWidget();
        // The walk ends when the focus is lost, comes back to the window or reaches a name already
        // seen, so the list holds one round with no duplicates.
        if (!w || w == &fenetre || arrets.contains(w->objectName()))
            break;
        arrets << w->objectName();
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return arrets;
}
}  // namespace

// The compact row and the ribbon show pictures: a screen reader says their tool tips, and the
// Tab key alone gives them the focus.
TEST(VoletAfficher, TheCompactRowAndTheRibbonAreNamedByTheirToolTipsAndTakeTheFocusByTabOnly)
{
    // Each object name is paired with the name a screen reader should read, which is the control's
    // tool tip.
    const std::pair<const char*, const char*> noms[] = {
        {"Mini2", "Entrer/sortir du mode mini-écran"},
        {"Full2", "Regarder la chaîne en plein écran / mode fenêtre"},
        {"TopR2", "Placer Kelmor toujours au-dessus"},
        {"ChaîneM2", "Passer à la chaîne précédente"},
        {"ChaîneP2", "Passer à la chaîne suivante"},
        {"Rec2", "Enregistrer cette chaîne / Stopper l'enregistrement"},
        {"Snap2", "Photographier l'image affichée"},
        {"Mute2", "Couper le son"},
        {"Volume2", "Régler le volume sonore"},
        {"SizeBar0", "Ouvrir le ruban de commande"},
        {"SizeBarF", "Regarder la chaîne en plein écran / mode fenêtre"},
        {"SizeBar2", "Régler la taille de la fenêtre"},
        {"SizeBar1", "Quitter le mode mini-écran"},
        {"SizeBarTop", "Placer Kelmor toujours au-dessus"},
        {"SizeBarM", "Passer à la chaîne précédente"},
        {"SizeBarP", "Passer à la chaîne suivante"},
        {"SizeBarRec", "Enregistrer cette chaîne / Stopper l'enregistrement"},
        {"SizeBarSnap", "Photographier l'image affichée"},
        {"SizeBarMute", "Couper le son"},
    };
    VoletAfficher v;
    for (const auto& [nom, attendu] : noms) {
        auto* w = v.findChild<QWidget*>(QString::fromUtf8(nom));
        ASSERT_NE(w, nullptr) << nom;
        EXPECT_EQ(nomLu(w), QString::fromUtf8(attendu)) << nom;
        // TabFocus rather than StrongFocus means a mouse click does not take the focus, which the
        // arrow-key test below relies on.
        EXPECT_EQ(w->focusPolicy(), Qt::TabFocus) << nom;
    }
}

// The ribbon starts folded, as it shows on entering the mini-screen: its icons but the first
// are hidden.
TEST(VoletAfficher, ANewRibbonIsFoldedWithItsIconsHidden)
{
    VoletAfficher v;
    // ControlesAfficher gives named access to the pane's child widgets.
    const ControlesAfficher c(v);
    EXPECT_FALSE(v.rubanOuvert());
    EXPECT_FALSE(c.SizeBar0->isHidden());
    // Only the ribbon's direct children are checked: every one of them except SizeBar0 must start
    // hidden.
    for (QWidget* w : c.SizeBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != c.SizeBar0) {
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        }
    }
}

// A click on the compact row leaves the focus where it was: the arrows go on moving the channel
// list, not the volume.
TEST(VoletAfficher, AfterAClickOnTheCompactRowTheArrowsStillMoveTheChannelList)
{
    BancMedias b;
    b.ouvrir();
    // The focus checks below need the window to be active.
    ASSERT_TRUE(activer(*b.fond));
    auto* liste = b.fond->findChild<QListWidget*>("Chaînes");
    ASSERT_NE(liste, nullptr);
    // Selecting channel 0 first means each Down key should move the selection by exactly one.
    b.app->parties().moteur.Chaines_Click(0);
    int attendue = 0;
    for (QWidget* w : {static_cast<QWidget*>(b.c().Volume2), static_cast<QWidget*>(b.c().Mute2)}) {
        const std::string nom = w->objectName().toStdString();
        b.fond->chaines().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), liste) << nom;
        // The click lands inside the control, which must not take the focus from the list.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 4, w->height() / 2));
        EXPECT_EQ(QApplication::focusWidget(), liste) << nom;
        const int volume = b.c().Volume2->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // The expected row grows by one per control: row 1 after the Volume2 click, row 2 after
        // the Mute2 click.
        EXPECT_EQ(b.app->parties().session.chaineSelectionnee, ++attendue) << nom;
        // An unchanged volume shows the Down key went to the list and not to the slider.
        EXPECT_EQ(b.c().Volume2->value(), volume) << nom;
    }
}

// Folded, the ribbon shows its one icon: the others are out of the Tab key's way and out of a
// screen reader's list. Open, they are all there but the step that does not exist.
TEST(VoletAfficher, AFoldedRibbonKeepsItsHiddenControlsFromTheTabKeyAndScreenReaders)
{
    BancMedias b;
    b.ouvrir();
    ASSERT_TRUE(activer(*b.fond));
    bouton(*b.fond, "Mini2")->click();
    // Waits for the window to settle in its new form before the Tab walk.
    ASSERT_TRUE(b.attendreForme());
    ASSERT_EQ(b.fond->forme().forme(), Forme::MiniEcran);
    ASSERT_FALSE(b.v().rubanOuvert());
    const QStringList icones = {"SizeBarF", "SizeBar2",   "SizeBar1",    "SizeBarTop", "SizeBarM",
                                "SizeBarP", "SizeBarRec", "SizeBarSnap", "SizeBarMute"};
    // Folded, the only Tab stop is the button that opens the ribbon.
    EXPECT_EQ(arretsTab(*b.fond), QStringList{"SizeBar0"});
    for (const QString& nom : icones)
        EXPECT_TRUE(invisiblePourLecteur(b.c().SizeBar->findChild<QWidget*>(nom))) << nom.toStdString();

    bouton(*b.fond, "SizeBar0")->click();
    ASSERT_TRUE(b.v().rubanOuvert());
    QStringList ouvert = icones;
    // With the first channel selected there is no previous channel, so that icon stays hidden even
    // in an open ribbon.
    ouvert.removeOne("SizeBarM");  // the first channel is selected
    // The expected stops follow the icons' listed order, after SizeBar0.
    EXPECT_EQ(arretsTab(*b.fond), QStringList{"SizeBar0"} + ouvert);
    for (const QString& nom : ouvert)
        EXPECT_FALSE(invisiblePourLecteur(b.c().SizeBar->findChild<QWidget*>(nom))) << nom.toStdString();
    EXPECT_TRUE(invisiblePourLecteur(b.c().SizeBarM));

    bouton(*b.fond, "SizeBar0")->click();
    // Folding again takes the icons back out of the Tab cycle.
    EXPECT_EQ(arretsTab(*b.fond), QStringList{"SizeBar0"}) << "folded again";
}

TEST(VoletAfficher, TheRibbonShowsFoldedInTheMiniScreenAndItsIconsPressTheirTwins)
{
    BancMedias b;
    b.ouvrir();
    // The ribbon is hidden while the pane is open and only appears in the mini-screen.
    EXPECT_TRUE(b.c().SizeBar->isHidden());
    bouton(*b.fond, "Mini2")->click();
    ASSERT_FALSE(b.c().SizeBar->isHidden());
    EXPECT_FALSE(b.v().rubanOuvert());
    bouton(*b.fond, "SizeBar0")->click();
    EXPECT_TRUE(b.v().rubanOuvert());
    EXPECT_TRUE(b.c().SizeBarM->isHidden()) << "no previous channel from the first one";
    // Setting the ribbon's slider to 200 gives the same 680 width as the compact row's slider
    // handler.
    b.c().SizeBar2->setValue(200);
    EXPECT_EQ(b.fond->size().width(), 680);
    bouton(*b.fond, "SizeBarMute")->click();
    EXPECT_TRUE(b.vue.muet);
    // A ribbon icon changes the same state as its compact-row twin, so the twin turns bold.
    EXPECT_TRUE(b.gras("Mute2"));
    bouton(*b.fond, "SizeBarP")->click();
    EXPECT_EQ(b.app->parties().session.chaineSelectionnee, 1);
    bouton(*b.fond, "SizeBarF")->click();
    EXPECT_EQ(b.fond->forme().forme(), Forme::PleinEcran);
    EXPECT_TRUE(b.c().SizeBar->isHidden());
    bouton(*b.fond, "Full2")->click();
    // Leaving full screen returns to the form it was entered from, here the mini-screen, with the
    // slider and the window width kept.
    EXPECT_EQ(b.fond->forme().forme(), Forme::MiniEcran) << "entered from the mini-screen";
    EXPECT_FALSE(b.c().SizeBar->isHidden());
    EXPECT_TRUE(b.v().rubanOuvert()) << "full screen leaves the ribbon as it was";
    EXPECT_EQ(b.c().SizeBar2->value(), 200);
    EXPECT_EQ(b.fond->size().width(), 680);
    bouton(*b.fond, "SizeBar1")->click();
    EXPECT_EQ(b.fond->forme().forme(), Forme::VoletOuvert);
    EXPECT_TRUE(b.c().SizeBar->isHidden());
    bouton(*b.fond, "Mini2")->click();
    EXPECT_FALSE(b.v().rubanOuvert()) << "the mini-screen starts with the ribbon folded";
    // A new entry into the mini-screen resets the slider to 100 and folds the ribbon.
    EXPECT_EQ(b.c().SizeBar2->value(), 100);
}

TEST(VoletAfficher, EachToggleOfTheCompactRowAndTheRibbonShowsItsStateOnAPictureOfItsOwn)
{
    BancMedias b("DISP=0\nMTOP=0\n");
    b.ouvrir();
    const ControlesAfficher v = b.c();
    // What a button shows: its picture, which must not be blank.
    const auto vue = [](QPushButton* bouton) {
        const QImage i = bouton->icon().pixmap(bouton->iconSize()).toImage();
        EXPECT_FALSE(i.isNull()) << bouton->objectName().toStdString();
        QSet<QRgb> couleurs;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                couleurs.insert(i.pixel(x, y));
        EXPECT_GT(couleurs.size(), 2) << bouton->objectName().toStdString();
        return i;
    };
    QPushButton* const bascules[] = {v.Rec2, v.SizeBarRec, v.TopR2, v.SizeBarTop, v.Mute2, v.SizeBarMute};
    // The off-state picture of each toggle, to compare against after each change.
    std::map<QPushButton*, QImage> eteint;
    for (QPushButton* bouton : bascules)
        eteint[bouton] = vue(bouton);
    const QImage mini = vue(v.Mini2), plein = vue(v.Full2), pleinRuban = vue(v.SizeBarF), ruban = vue(v.SizeBar0);

    // Only the compact-row buttons are clicked; their ribbon twins are expected to change picture
    // as well.
    v.Rec2->click();
    v.TopR2->click();
    v.Mute2->click();
    for (QPushButton* bouton : bascules)
        EXPECT_NE(vue(bouton), eteint[bouton]) << bouton->objectName().toStdString() << " shows it is on";
    // At the same pixel size the ribbon icon and its twin render identical images.
    EXPECT_EQ(v.SizeBarRec->icon().pixmap(20).toImage(), v.Rec2->icon().pixmap(20).toImage())
        << "a ribbon icon shows its twin's face";

    // Mini2 on, SizeBar0 opens the ribbon, and SizeBarF goes full screen, which changes the
    // pictures of both full-screen buttons.
    v.Mini2->click();
    EXPECT_NE(vue(v.Mini2), mini);
    v.SizeBar0->click();
    EXPECT_NE(vue(v.SizeBar0), ruban);
    v.SizeBarF->click();
    EXPECT_NE(vue(v.Full2), plein);
    EXPECT_NE(vue(v.SizeBarF), pleinRuban);
    // Full2 returns to the mini-screen and SizeBar1 leaves it, so the form pictures must match
    // their first state.
    v.Full2->click();
    v.SizeBar1->click();
    EXPECT_EQ(vue(v.Mini2), mini);
    EXPECT_EQ(vue(v.Full2), plein);
    // TopR2 was turned on above, so this picture shows that leaving the mini-screen turned it off.
    EXPECT_EQ(vue(v.TopR2), eteint[v.TopR2]) << "leaving the mini-screen takes the window off the top";

    // Only Rec2 and Mute2 are still on, so these two clicks bring all six toggles back to their
    // off pictures.
    v.Rec2->click();
    v.Mute2->click();
    for (QPushButton* bouton : bascules)
        EXPECT_EQ(vue(bouton), eteint[bouton]) << bouton->objectName().toStdString();
}

// Each button of the pane reports its press; a ribbon icon reports its compact-row twin's, so
// that both take the same path.
TEST(VoletAfficher, EachButtonReportsItsPressAndARibbonIconItsTwins)
{
    using Signal = void (VoletAfficher::*)();
    // Each signal is named by its button's object name, so a received name shows which signal
    // fired.
    const std::pair<const char*, Signal> signaux[] = {
        {"Mini2", &VoletAfficher::Mini2_Click},
        {"Full2", &VoletAfficher::Full2_Click},
        {"TopR2", &VoletAfficher::TopR2_Click},
        {"ChaîneM2", &VoletAfficher::ChaineM2_Click},
        {"ChaîneP2", &VoletAfficher::ChaineP2_Click},
        {"Rec2", &VoletAfficher::Rec2_Click},
        {"Snap2", &VoletAfficher::Snap2_Click},
        {"Mute2", &VoletAfficher::Mute2_Click},
        {"SizeBar1", &VoletAfficher::SizeBar1_Click},
        {"SizeBarF", &VoletAfficher::SizeBarF_Click},
        {"AfficherRegarder", &VoletAfficher::AfficherRegarder_Click},
        {"AfficherEffacer", &VoletAfficher::AfficherEffacer_Click},
        {"AfficherTout", &VoletAfficher::AfficherTout_Click},
        {"AfficherAutres", &VoletAfficher::AfficherAutres_Click},
        {"AfficherRefresh", &VoletAfficher::AfficherRefresh_Click},
        {"TV2", &VoletAfficher::TV2_Click},
    };
    // The signal each button should emit; ribbon icons expect their twin's signal, and null means
    // none of these signals.
    const std::pair<const char*, const char*> presses[] = {
        {"Mini2", "Mini2"},          {"Full2", "Full2"},
        {"TopR2", "TopR2"},          {"ChaîneM2", "ChaîneM2"},
        {"ChaîneP2", "ChaîneP2"},    {"Rec2", "Rec2"},
        {"Snap2", "Snap2"},          {"Mute2", "Mute2"},
        {"SizeBar1", "SizeBar1"},    {"SizeBarF", "SizeBarF"},
        {"SizeBarTop", "TopR2"},     {"SizeBarM", "ChaîneM2"},
        {"SizeBarP", "ChaîneP2"},    {"SizeBarRec", "Rec2"},
        {"SizeBarSnap", "Snap2"},    {"SizeBarMute", "Mute2"},
        {"SizeBar0", nullptr},       {"AfficherRegarder", "AfficherRegarder"},
        {"AfficherEffacer", "AfficherEffacer"}, {"AfficherTout", "AfficherTout"},
        {"AfficherAutres", "AfficherAutres"},   {"AfficherRefresh", "AfficherRefresh"},
        {"TV2", "TV2"},              {"MosaFavo3", nullptr},
    };
    VoletAfficher v;
    QStringList recus;
    for (const auto& [nom, signal] : signaux)
        QObject::connect(&v, signal, &v, [&recus, nom = nom] { recus << QString::fromUtf8(nom); });
    for (const auto& [nom, attendu] : presses) {
        // Cleared before each press so each press is checked on its own.
        recus.clear();
        QPushButton* b = bouton(v, nom);
        ASSERT_NE(b, nullptr) << nom;
        b->click();
        // Exactly one signal is expected per press, or none when the expected name is null.
        EXPECT_EQ(recus, attendu ? QStringList{QString::fromUtf8(attendu)} : QStringList()) << nom;
    }
    // SizeBar0 emits no signal but still acts on the pane, opening the ribbon.
    EXPECT_TRUE(v.rubanOuvert()) << "SizeBar0 opens the ribbon";
}

// What the pane is told to show is not reported back; what it is asked to do as the user is.
TEST(VoletAfficher, SlidersReportTheUsersChangesButNotWhatTheyAreToldToShow)
{
    VoletAfficher v;
    QList<int> volumes, tailles, groupes;
    QObject::connect(&v, &VoletAfficher::volume2Change, &v, [&](int x) { volumes << x; });
    QObject::connect(&v, &VoletAfficher::sizeBar2Change, &v, [&](int x) { tailles << x; });
    QObject::connect(&v, &VoletAfficher::MosaFavo_Click, &v, [&](int g) { groupes << g; });
    const ControlesAfficher c(v);
    // Values pushed from outside set the sliders without emitting their change signals.
    v.afficherSon(40, false);
    v.afficherCurseur(250);
    EXPECT_EQ(c.Volume2->value(), 40);
    EXPECT_EQ(c.SizeBar2->value(), 250);
    EXPECT_TRUE(volumes.isEmpty());
    EXPECT_TRUE(tailles.isEmpty());
    // changerVolume2 and setValue on the slider are the user's path, and each is reported once.
    v.changerVolume2(70);
    c.SizeBar2->setValue(120);
    EXPECT_EQ(volumes, QList<int>{70});
    EXPECT_EQ(tailles, QList<int>{120});
    // The button's index within MosaFavo is the group number the signal carries.
    c.MosaFavo[3]->click();
    EXPECT_EQ(groupes, QList<int>{3});
}
