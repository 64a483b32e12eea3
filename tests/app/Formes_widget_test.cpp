// The window's forms with the real application: start-up, and what waits for the side pane.
#include "support/BancApplication.h"

#include "panes/PanneauChaines.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Test bench for the form tests: it writes a three-channel playlist and the given settings, starts
// the application and clears the start-up messages, so each test sees only the messages its own
// steps cause.
struct BancFormes : BancApplication {
    explicit BancFormes(const QByteArray& ini)
    {
        installerVlc();
        ecrire("Kelmor.cfg", playlist({"TF1", "France 2", "M6"}));
        ecrire("Kelmor.ini", ini);
        EXPECT_TRUE(demarrer());
        dialogues.messages.clear();
    }
};
}  // namespace

TEST(Application, StartsInTheRemoteControlFormOnTopWithMini)
{
    // The stored position of 999999 both ways lies far off any screen, so the start has to pull
    // the mini form back into sight.
    BancFormes b("MINI=1\nMTOP=1\nPOS0=1\nCADR=1\nPOS1=999999\nPOS2=999999\n");
    EXPECT_TRUE(b.fond->forme().estTelecommande());
    EXPECT_EQ(b.fond->size(), QSize(191, 529));
    EXPECT_TRUE(b.fond->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The position keeps the remote-control form, 2865 x 7935 twips, inside the screen.
    const QSize ecran = b.fond->tailleEcran();
    // For a screen W pixels wide, pos1 must come out as W - 2865, which puts the form's right edge
    // on the screen's right edge; pos2 works the same way with the height and 7935.
    EXPECT_EQ(b.app->parties().session.parametres.pos1, ecran.width() - 2865);
    EXPECT_EQ(b.app->parties().session.parametres.pos2, ecran.height() - 7935);
}

TEST(Application, MiniWithoutTheOnTopOption)
{
    // Mini without MTOP keeps the remote's 191 x 529 size but not the on-top flag, and clicking
    // Mini again gives the normal 297 x 345 window.
    BancFormes b("MINI=1\nMTOP=0\n");
    EXPECT_EQ(b.fond->size(), QSize(191, 529));
    EXPECT_FALSE(b.fond->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bouton(*b.fond, "Mini")->click();
    EXPECT_EQ(b.fond->size(), QSize(297, 345));
}

TEST(Application, AClockTickDuringThePanesStepsWaitsForTheirEnd)
{
    BancFormes b("PROG=[A] 09/12/2026 20:02 - 20:30 > M6 (1)\n");
    // The 121 seconds move the clock so that the 20:02 entry is due at the next tick, which comes
    // while the pane is still moving.
    b.horloge.maintenantValeur = b.horloge.maintenantValeur.addSecs(121);
    bouton(*b.fond, "Guider")->click();
    // The tick must land during the steps, or the test would not cover the deferred start.
    ASSERT_TRUE(b.fond->animationEnCours());
    b.app->Horloge_Timer();
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Arret) << "the due entry waits for the steps' end";
    EXPECT_TRUE(b.lecteurs.lancements.empty());

    // Once the steps end, the waiting entry starts: the state is Programme and the recorder runs.
    ASSERT_TRUE(b.attendreForme());
    EXPECT_EQ(b.app->parties().session.Etat, EtatLecteur::Programme);
    EXPECT_TRUE(b.lecteurs.enCours(RoleLecteur::Enregistreur));
}

TEST(Application, ACloseDuringThePanesStepsWaitsForTheirEnd)
{
    BancFormes b("");
    bouton(*b.fond, "Diffuser")->click();
    ASSERT_TRUE(b.fond->animationEnCours());
    // A close asked for during the steps must not finish before them; it is checked both before
    // and after the steps end.
    b.fond->close();
    EXPECT_NE(b.app->fermeture(), EtatFermeture::Terminee);
    ASSERT_TRUE(b.attendreForme());
    EXPECT_EQ(b.app->fermeture(), EtatFermeture::Terminee);
}

namespace {
// The second click of a double-click: the window system sends a double-click press.
void secondClic(QWidget* w)
{
    // Both events use the button's centre, in local and global coordinates. sendEvent delivers
    // them at once, outside the event queue, so the press lands exactly where the test places it.
    const QPointF centre = QRectF(w->rect()).center();
    QMouseEvent appui(QEvent::MouseButtonDblClick, centre, w->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, w->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &relache);
}
}  // namespace

TEST(Application, ADoubleClickOnAPaneButtonLeavesThePaneOpen)
{
    BancFormes b("MONO=0\n");
    b.fond->show();
    for (const char* nom : {"Afficher", "Guider", "Diffuser"}) {
        QPushButton* p = bouton(*b.fond, nom);
        QTest::mouseClick(p, Qt::LeftButton);
        // The second click of the pair, whenever it lands: during the steps or after them.
        secondClic(p);
        ASSERT_TRUE(b.attendreForme());
        // Two more clicks close the pane and reopen it. A lone second click then comes after the
        // steps; the pane must stay open and the button stay bold.
        QTest::mouseClick(p, Qt::LeftButton);
        ASSERT_TRUE(b.attendreForme());
        QTest::mouseClick(p, Qt::LeftButton);
        ASSERT_TRUE(b.attendreForme());
        secondClic(p);
        ASSERT_TRUE(b.attendreForme());
        EXPECT_TRUE(b.fond->forme().voletEstOuvert()) << nom;
        EXPECT_TRUE(p->font().bold()) << nom;
        QTest::mouseClick(p, Qt::LeftButton);
        ASSERT_TRUE(b.attendreForme());
        EXPECT_FALSE(b.fond->forme().voletEstOuvert()) << nom;
    }
}

namespace {
// Walks the Tab key around the window from the channel column: every control it reaches is
// in sight, that is shown, inside the window and the one drawn at its own centre.
void tabNeVaQuEnVue(Fond& f, const char* forme)
{
    ASSERT_TRUE(activer(f));
    f.chaines().setFocus();
    // At most 60 Tab presses are made. If nothing has focus, the key goes to the window itself.
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
        QTest::keyClick(focus, Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << forme;
        // A control counts as in sight when the widget that childAt finds at its centre is the
        // control itself or one of its children.
        const QPoint centre = w->mapTo(&f, w->rect().center());
        const QWidget* dessus = f.childAt(centre);
        EXPECT_TRUE(w->isVisible() && f.rect().contains(centre) && dessus && (dessus == w || w->isAncestorOf(dessus)))
            << forme << ": Tab went to " << w->objectName().toStdString();
        // The walk stops at the first failure, so a hidden control is reported once and not on
        // every later press.
        if (::testing::Test::HasFailure())
            return;
    }
}
}  // namespace

TEST(Application, TabReachesOnlyTheControlsInSightInEveryFormOfTheRemote)
{
    BancFormes b("");
    b.fond->show();
    tabNeVaQuEnVue(*b.fond, "the channel list in front");
    bouton(*b.fond, "Fav")->click();
    ASSERT_TRUE(b.fond->etat().favorisDevant());
    tabNeVaQuEnVue(*b.fond, "the favourites in front");
    // Fav is clicked again before Mini, so the remote form is entered from the channel list.
    bouton(*b.fond, "Fav")->click();
    bouton(*b.fond, "Mini")->click();
    ASSERT_TRUE(b.attendreForme());
    ASSERT_TRUE(b.fond->forme().estTelecommande());
    tabNeVaQuEnVue(*b.fond, "the remote-control form");
    bouton(*b.fond, "Mini")->click();
    ASSERT_TRUE(b.attendreForme());
    tabNeVaQuEnVue(*b.fond, "the normal window again");
}

namespace {
// The controls the Tab key goes through from the channel column's focus, n of them.
QStringList tabDepuisLaColonne(Fond& f, int n)
{
    f.chaines().setFocus();
    // The first name is the column's own focus holder, and n - 1 Tab presses follow it, so n = 6
    // gives six names.
    QStringList arrets{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        arrets << QApplication::focusWidget()->objectName();
    }
    return arrets;
}
}  // namespace

TEST(Application, TabGoesForwardsFromTheChannelListOrTheFavouritesToTheButtonsUnderThem)
{
    BancFormes b("CHA0=1\nCHA1=France 2\n");
    ASSERT_TRUE(activer(*b.fond));
    EXPECT_EQ(tabDepuisLaColonne(*b.fond, 6),
              QStringList({"Chaînes", "ChaîneM", "Fav", "ChaîneP", "Mini", "Regarder"}));
    bouton(*b.fond, "Fav")->click();
    QStringList favoris = {"FavorisListe", "FavorisM", "FavorisP"};
    // Favourites in front: the group list, its two arrows and Favori(0) to Favori(8) make 12
    // stops, and the four buttons under them bring the total to 16.
    for (int i = 0; i <= 8; ++i)
        favoris << QStringLiteral("Favori(%1)").arg(i);
    EXPECT_EQ(tabDepuisLaColonne(*b.fond, 16), favoris + QStringList({"ChaîneM", "Fav", "ChaîneP", "Mini"}));
}

TEST(Application, TheGroupListBehindTheChannelListTakesNoKeys)
{
    BancFormes b("");
    b.fond->show();
    auto* groupes = b.fond->findChild<QComboBox*>("FavorisListe");
    ASSERT_NE(groupes, nullptr);
    // The group list stays hidden while the channel list is in front, so giving the column focus
    // must not land on it.
    EXPECT_FALSE(groupes->isVisible());
    ASSERT_TRUE(activer(*b.fond));
    b.fond->chaines().setFocus();
    EXPECT_NE(QApplication::focusWidget(), groupes);
    // With the favourites in front the column's focus goes to their group list.
    bouton(*b.fond, "Fav")->click();
    EXPECT_TRUE(groupes->isVisible());
    EXPECT_FALSE(b.fond->findChild<QWidget*>("Chaînes")->isVisible());
    b.fond->chaines().setFocus();
    EXPECT_EQ(QApplication::focusWidget(), groupes);
}
